/*
 * Keeps one recipe registry per engine, created on first request, and builds objects by running
 * the named recipe on a newly created one.
 */
#include "timeline/framework/Templates.h"

#include "timeline/framework/Errors.h"
#include "timeline/framework/Instances.h"

namespace Ovo {

Templates& Templates::Current()
{
    Velto::Platform::Engine& engine = CurrentEngine();
    if (Templates* existing = engine.GetService<Templates>())
        return *existing;
    return engine.SetService(std::make_unique<Templates>());
}

Velto::Platform::GameObject& Templates::Instantiate(const std::string& name) const
{
    // Looked up before CreateObject, so an unknown name throws without leaving an empty object
    // behind.
    auto found = recipes.find(name);
    if (found == recipes.end())
        throw KeyNotFoundError("No scene-object template named '" + name + "'");
    Velto::Platform::GameObject& object = CurrentEngine().CreateObject(name);
    found->second(object);
    return object;
}

} // namespace Ovo
