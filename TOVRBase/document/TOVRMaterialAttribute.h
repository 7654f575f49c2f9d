// TOVRMaterialAttribute: a material as translators carry it: a name, four colours and a few
// settings, with fixed defaults that mean "not given".
#ifndef TOVRMATERIALATTRIBUTE_H
#define TOVRMATERIALATTRIBUTE_H

#include "TOVRBaseExport.h"
#include "TOVRRGBColor.h"
#include "TOVRString.h"

// Only the name has operations; the other fields are the record's public data.
class TOVRBASE_EXPORT TOVRMaterialAttribute {
public:
    TOVRMaterialAttribute();
    ~TOVRMaterialAttribute();

    void SetMaterialName(TOVRString& name);
    void GetMaterialName(TOVRString& name) const;

private:
    TOVRString _materialName;

public:
    // Default colours: channels -1.0, invalid.
    TOVRRGBColor m_AmbientColor;
    TOVRRGBColor m_DiffuseColor;
    TOVRRGBColor m_SpecularColor;
    TOVRRGBColor m_EmissiveColor;
    float m_Shininess;      // -1.0
    float m_Transparency;   // -1.0
    float m_Reflectivity;   // -0.1
    unsigned short m_Flags; // 0
    void* m_UserData;       // null
    TOVRString m_TextureId; // "-1"
    int m_MaterialId;       // -1
};

#endif
