/*
 * Registers the bundle's name, address and object list by name, without its runtime handles.
 */
#include "frontend/AssetBundleData.h"

#include "platform/Downloads.h"
#include "platform/Reflection.h"

SKRAAL_CLASS(AssetBundleData) {
    c.field("bundleName", &AssetBundleData::bundleName);
    c.field("url", &AssetBundleData::url);
    c.field("prefabName", &AssetBundleData::prefabName);
}
