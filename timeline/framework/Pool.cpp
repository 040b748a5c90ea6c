/*
 * Builds lists of reusable scene objects from the asset's entries and lends them out by key.
 * ReadAsset has to fill initData before OnInitialized makes the copies, and one index ties an
 * entry, its list and the number stored in poolHolder together. Taking an object reuses an
 * inactive one or adds a copy; nothing records a loan beyond the object's active state.
 */
#include "timeline/framework/Pool.h"

#include "platform/core/Log.h"
#include "timeline/framework/Templates.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace Ovo {

using Velto::Platform::GameObject;

// IndexOf searches poolHolder by this name, so a new PoolList value needs a case here that matches
// its asset key exactly.
std::string_view PoolListName(PoolList key)
{
    switch (key) {
    case PoolList::NoteTransition: return "NoteTransition";
    case PoolList::TimelineTransition: return "TimelineTransition";
    case PoolList::NoteEffect: return "NoteEffect";
    }
    return "";
}

void Pool::ReadAsset(const Json& asset)
{
    if (!asset.is_object())
        throw std::invalid_argument("the Pool asset must be a JSON object");
    FromJson(asset.at("initData"), initData);
    // Copies are made at start-up, all of them: an amount far beyond any screen's use would
    // allocate until the system stops the game.
    for (PoolData& data : initData)
        if (data.poolAmount < 0 || data.poolAmount > MAX_POOL_AMOUNT) {
            Velto::Platform::Log::Error("The Pool asset asks for " + std::to_string(data.poolAmount) + " copies of '" + data.key + "'; it gets "
                + std::to_string(std::clamp(data.poolAmount, 0, MAX_POOL_AMOUNT)));
            // 5000 becomes 1024 and -5 becomes 0. An entry with 0 still works, as Take makes its
            // first copy on demand.
            data.poolAmount = std::clamp(data.poolAmount, 0, MAX_POOL_AMOUNT);
        }
}

void Pool::OnInitialized()
{
    ScriptableSingleton::OnInitialized();
    for (std::size_t i = 0; i < initData.size(); ++i) {
        const PoolData& data = initData[i];
        if (!poolHolder.emplace(data.key, static_cast<std::int32_t>(i)).second)
            throw std::invalid_argument("The Pool asset lists the key '" + data.key + "' twice");
        // The list must exist before MakeCopy(i) appends to it, and adding one per entry keeps
        // position i the same in both vectors.
        poolList.emplace_back();
        for (std::int32_t n = 0; n < data.poolAmount; ++n) {
            ObjectHandle copy = MakeCopy(i);
            copy->SetActive(false);
        }
    }
}

Pool::ObjectHandle Pool::MakeCopy(std::size_t index)
{
    GameObject& copy = Templates::Current().Instantiate(initData[index].source);
    inst = &copy;
    // The copy's active state is left alone: start-up switches it off afterwards, while Take hands
    // it out as it is.
    poolList[index].push_back(&copy);
    copy.GetEngine().DontDestroyOnLoad(copy);
    return &copy;
}

std::size_t Pool::IndexOf(PoolList key) const
{
    const std::string name(PoolListName(key));
    auto found = poolHolder.find(name);
    if (found == poolHolder.end())
        throw KeyNotFoundError("The given key '" + name + "' was not present in the pool");
    return static_cast<std::size_t>(found->second);
}

GameObject& Pool::Take(PoolList key, bool active)
{
    Pool& pool = Require();
    const std::size_t index = pool.IndexOf(key);
    std::vector<ObjectHandle>& list = pool.poolList[index];
    // Objects a scene load destroyed with their parent are gone for good: drop them.
    std::erase_if(list, [](const ObjectHandle& object) { return !object; });
    // The erase above leaves live handles only, hence no null check. With active false the object
    // still counts as free, so another Take of this key before it is activated returns the same
    // one.
    for (const ObjectHandle& handle : list)
        if (GameObject* object = handle.Get(); !object->ActiveSelf()) {
            object->SetActive(active);
            return *object;
        }
    return *pool.MakeCopy(index).Get();
}

Velto::Platform::Transform& Pool::Place(PoolList key, Velto::Platform::Vec3 position)
{
    Velto::Platform::Transform& transform = Take(key, true).GetTransform();
    // A reused object is activated before it is moved, so whatever activation triggers still sees
    // the old position.
    transform.SetPosition(position);
    return transform;
}

void Pool::DisableAll()
{
    Pool& pool = Require();
    PoolInitiator* initiator = PoolInitiator::instance();
    if (!initiator)
        throw NullReferenceError("No PoolInitiator to park the pooled objects under");
    for (auto& list : pool.poolList)
        for (const ObjectHandle& handle : list)
            if (GameObject* object = handle.Get()) {
                // Inactive objects are moved too, which frees them from scene parents whose
                // destruction would take them along. Dead handles are skipped here and stay listed
                // until the next Take of their key.
                object->SetParent(&initiator->GetGameObject());
                object->SetActive(false);
            }
}

} // namespace Ovo
