#pragma once
// The pool of scene objects that come and go in numbers (travelling notes, effects), addressed
// by PoolList. Its entries come from the data asset "Pool" (assets/Data/Pool.json): a key, the
// number of copies made at initialisation and the template copied (Templates.h). PoolInitiator
// initialises it once per engine; a pool grows when every copy is in use.
//
//     NoteTransition* note = Ovo::Pool::GetPool<NoteTransition>(Ovo::PoolList::NoteTransition, true);
//     ...  note->GetGameObject().SetActive(false);   // back to the pool
//     Ovo::Pool::DisableAll();                       // park everything before leaving the scene
//
// Pooled objects survive scene loads and are never destroyed by the pool: an object is free
// while it is inactive. Never keep a pointer to a pooled object past the moment it goes back:
// the next GetPool hands the same object out for something else. One that a scene took with it
// (it was parented under a scene object) is dropped from its list and replaced as needed.

#include "platform/engine/GameObject.h"
#include "timeline/framework/Errors.h"
#include "timeline/framework/Json.h"
#include "timeline/framework/ScriptableSingleton.h"
#include "timeline/framework/Singleton.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace Ovo {

enum class PoolList : std::int32_t {
    NoteTransition = 0,
    TimelineTransition = 1,
    NoteEffect = 2,
};

// The name an entry of the asset must carry as its key ("NoteTransition").
std::string_view PoolListName(PoolList key);

struct PoolData {
    std::string key;
    std::int32_t poolAmount { 0 };
    std::string source; // the name of the template copied
    OVO_FIELDS(key, poolAmount, source)
};

class Pool final : public ScriptableSingleton<Pool> {
public:
    using ObjectHandle = Velto::Platform::Handle<Velto::Platform::GameObject>;

    std::vector<PoolData> initData;
    std::map<std::string, std::int32_t> poolHolder;  // key -> index into poolList
    std::vector<std::vector<ObjectHandle>> poolList; // one list per initData entry, same order
    ObjectHandle inst;                               // the copy made most recently

    // The most copies of one entry made at start-up; a larger amount is logged and capped.
    static constexpr std::int32_t MAX_POOL_AMOUNT = 1024;

    // {"initData": [{"key": "NoteTransition", "poolAmount": 24, "source": "NoteTransition"}, ...]}
    void ReadAsset(const Json& asset) override;
    // The default step, then `poolAmount` inactive copies of each entry. A key listed twice
    // raises std::invalid_argument; a template nobody registered raises KeyNotFoundError.
    void OnInitialized() override;

    // A free object of the pool with its active state set to `active`, or, when every one is in
    // use, a new copy (left as the template makes it). Returns its T component (null when it
    // has none). A key the asset does not list raises KeyNotFoundError and makes nothing.
    template<typename T>
    static T* GetPool(PoolList key, bool active = true)
    {
        return Take(key, active).GetComponent<T>();
    }
    // The same, active, then placed at a world position. (The engine's transforms carry no
    // rotation, so none is taken.)
    template<typename T>
    static T* GetPool(PoolList key, Velto::Platform::Vec3 position)
    {
        return Place(key, position).GetGameObject().GetComponent<T>();
    }
    static Velto::Platform::Transform& GetPool(PoolList key, Velto::Platform::Vec3 position) { return Place(key, position); }

    // Deactivates active objects among the first `amount` of the pool; each active one that
    // `exclude` keeps widens that window by one (up to the pool's size).
    template<typename T>
    static void CollectPool(PoolList key, std::int32_t amount, const std::function<bool(T&)>& exclude)
    {
        Pool& pool = Require();
        std::vector<ObjectHandle>& list = pool.ListOf(key);
        const auto size = static_cast<std::int32_t>(list.size());
        std::int32_t window = Int::clamp(amount, INT32_MIN, size);
        for (std::int32_t idx = 0; idx < window; ++idx) {
            Velto::Platform::GameObject* object = list[static_cast<std::size_t>(idx)].Get();
            if (!object || !object->ActiveSelf())
                continue;
            T* component = object->GetComponent<T>();
            if (component && exclude && exclude(*component))
                window = Int::clamp(window + 1, INT32_MIN, size);
            else
                object->SetActive(false);
        }
    }

    // Parks every pooled object: re-parented under PoolInitiator's object and deactivated.
    static void DisableAll();

private:
    std::size_t IndexOf(PoolList key) const;
    std::vector<ObjectHandle>& ListOf(PoolList key) { return poolList[IndexOf(key)]; }
    ObjectHandle MakeCopy(std::size_t index);
    static Velto::Platform::GameObject& Take(PoolList key, bool active);
    static Velto::Platform::Transform& Place(PoolList key, Velto::Platform::Vec3 position);
};

// Put one in the first scene: it survives scene loads, initialises the pool once, and is where
// parked objects wait. A PoolInitiator in a later scene is destroyed as it is created.
class PoolInitiator final : public ManagerSingleton<PoolInitiator> {
protected:
    void OnSingletonAwake() override { Pool::Init(); }
};

} // namespace Ovo
