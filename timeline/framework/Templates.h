#pragma once
// Scene-object templates: named recipes that build a new object's components and children,
// standing in for objects made in the editor. The game registers its templates before anything
// copies them (the pool copies the ones its data asset names):
//
//     Ovo::Templates::Current().Register("NoteEffect", [](GameObject& object) {
//         object.AddComponent<NoteEffect>();
//     });
//     GameObject& copy = Ovo::Templates::Current().Instantiate("NoteEffect");
//
// One registry per engine (an engine service). A copy is a root object named after its
// template, active unless the recipe turns it off; its components awake as the recipe adds them.

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

#include <functional>
#include <map>
#include <string>

namespace Ovo {

class Templates {
public:
    using Recipe = std::function<void(Velto::Platform::GameObject&)>;

    static Templates& Current();

    // A second recipe under a name replaces the first.
    void Register(const std::string& name, Recipe recipe) { recipes[name] = std::move(recipe); }
    bool Has(const std::string& name) const { return recipes.contains(name); }
    // Raises KeyNotFoundError for a name nothing registered.
    Velto::Platform::GameObject& Instantiate(const std::string& name) const;

private:
    std::map<std::string, Recipe> recipes;
};

} // namespace Ovo
