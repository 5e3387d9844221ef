#pragma once
// Assets by id: materials, textures, sprites, clips and data assets. An asset is loaded once and shared
// by every object that refers to it, so two references to the same id are the same object.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>

#include "platform/Object.h"

namespace platform {

class GameObject;

class Asset : public Object {
  public:
    const std::string& id() const { return id_; }

  private:
    friend class Assets;
    std::string id_;
};

class Assets {
  public:
    virtual ~Assets() = default;
    // The asset with this id, loaded on first use; null when there is none or it is of another type.
    template <class T>
    T* get(std::string_view id) {
        return dynamic_cast<T*>(find(id, typeid(T)));
    }
    virtual Asset* find(std::string_view id, const std::type_info& type) = 0;
    // A template (prefab): an inactive object tree kept outside the scene, to be instantiated.
    virtual GameObject* prototype(std::string_view name) = 0;
    // Takes ownership of an asset made at run time (a generated texture, a copied material).
    virtual Asset& add(std::string id, std::unique_ptr<Asset> asset) = 0;

  protected:
    static void setId(Asset& asset, std::string id) { asset.id_ = std::move(id); }
};

}  // namespace platform
