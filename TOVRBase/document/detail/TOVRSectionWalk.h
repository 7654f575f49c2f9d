// The walks that the readers and writers of the framework share: the next element of a list under
// a cursor, every entity of a section in turn, the entities of a list of sections, and the
// drivers' passes over the header, file-information and data sections.
#ifndef TOVRSECTIONWALK_H
#define TOVRSECTIONWALK_H

#include "TOVRDynamicArray.h"
#include "TOVRResult.h"

namespace tovrdocument {

// The element at the cursor, which moves on by one; null at the end. A cursor below 0 (a derived
// class may set one) is a list walked to its end, never an index.
template <class T>
T* NextInList(TOVRDynamicArray<T*>& list, int& cursor) {
    if (cursor < 0 || cursor >= list.size()) return nullptr;
    return list[cursor++];
}

// Calls each entity the section's own (virtual) GetNextKey gives and keeps the last result:
// every entity is called, whatever the earlier ones answered.
template <class Section, class Call>
TOVRResult CallEverySectionEntity(Section& section, TOVRResult result, Call call) {
    for (auto* entity = section.GetNextKey(); entity != nullptr; entity = section.GetNextKey())
        result = call(*entity);
    return result;
}

// The entity lists of the sections, one after another, in a new array; no cursor moves.
template <class Entity, class Section>
TOVRDynamicArray<Entity*> EntitiesOfSections(TOVRDynamicArray<Section*>& sections) {
    TOVRDynamicArray<Entity*> entities;
    for (int i = 0; i < sections.size(); ++i) {
        if (sections[i] == nullptr) continue;
        TOVRDynamicArray<Entity*> const own = sections[i]->GetEntityList();
        for (int j = 0; j < own.size(); ++j)
            entities.add(own[j]);
    }
    return entities;
}

// Every entity of every header section; the section hooks are not called.
template <class Format, class Call>
TOVRResult WalkHeaderSections(Format& format, Call call) {
    TOVRResult result = TOVR_E_NO_HEADER_SECTION;
    for (auto* section = format.GetNextHeaderSection(); section != nullptr;
         section = format.GetNextHeaderSection())
        result = CallEverySectionEntity(*section, TOVR_E_EMPTY_SECTION, call);
    return result;
}

// The file-information entities until one answers TOVR_E_VERSION_NOT_SUPPORTED. The test stands
// after each fetch, so the cursors of the section and of the format have moved once more when
// the stop takes effect.
template <class Format, class Call>
TOVRResult WalkFileInfoSections(Format& format, Call call) {
    TOVRResult result = TOVR_E_NO_FILE_INFO_SECTION;
    for (auto* section = format.GetNextFileInfoSection(); section != nullptr;
         section = format.GetNextFileInfoSection()) {
        if (result == TOVR_E_VERSION_NOT_SUPPORTED) return result;
        result = TOVR_E_EMPTY_SECTION;
        for (auto* entity = section->GetNextKey(); entity != nullptr;
             entity = section->GetNextKey()) {
            if (result == TOVR_E_VERSION_NOT_SUPPORTED) break;
            result = call(*entity);
        }
    }
    return result;
}

// PreprocessData once, then each data section between its hooks, whose results are not looked
// at; the last section's result.
template <class Format, class Run>
TOVRResult WalkDataSections(Format& format, Run run) {
    TOVRResult result = TOVR_E_NO_DATA_SECTION;
    format.PreprocessData();
    for (auto* section = format.GetNextDataSection(); section != nullptr;
         section = format.GetNextDataSection()) {
        section->PreProcess(&format);
        result = run(*section);
        section->PostProcess();
    }
    return result;
}

} // namespace tovrdocument

#endif
