/*
 * Starts the settings at fixed defaults and copies the name in and out; the colours, absent from
 * the initializer list, get their own invalid default.
 */
#include "TOVRMaterialAttribute.h"

TOVRMaterialAttribute::TOVRMaterialAttribute()
    : m_Shininess(-1.0f), m_Transparency(-1.0f), m_Reflectivity(-0.1f), m_Flags(0),
      m_UserData(nullptr), m_TextureId(L"-1"), m_MaterialId(-1) {}

TOVRMaterialAttribute::~TOVRMaterialAttribute() = default;

void TOVRMaterialAttribute::SetMaterialName(TOVRString& name) {
    _materialName = name;
}

void TOVRMaterialAttribute::GetMaterialName(TOVRString& name) const {
    name = _materialName;
}
