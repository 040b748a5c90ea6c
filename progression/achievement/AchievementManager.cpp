/*
 * Registers properties and achievements, routes property writes by ID, and hands out pointers into
 * the live records. Control flows one way: a write reaches Property::SetValue, the operators
 * watching that property re-evaluate, an achievement recounts its done conditions, and an unlock
 * is passed on through OnAchievementUnlocked, all before the write returns. The ID maps own the
 * objects, while the tag lists, operators and achievements hold raw pointers to them. Nothing here
 * is ever removed, which is what keeps those pointers valid. Properties must be added before the
 * achievements whose conditions name them.
 */
#include "progression/achievement/AchievementManager.h"

#include "platform/core/Log.h"

namespace Achievement {

using Velto::Platform::Log;

namespace {
// A starting reservation for a new tag list, not a limit: an eleventh entry simply makes the
// vector grow.
constexpr std::size_t TAG_LIST_CAPACITY = 10;
}

void AchievementManager::Initialize(const std::vector<PropertyModel>& properties, const std::vector<AchievementModel>& achievements)
{
    InitializeProperties(properties);
    InitializeAchievements(achievements);
}

void AchievementManager::InitializeProperties(const std::vector<PropertyModel>& properties)
{
    for (const PropertyModel& property : properties)
        AddAchievementProperty(property);
}

void AchievementManager::InitializeAchievements(const std::vector<AchievementModel>& achievements)
{
    for (const AchievementModel& achievement : achievements)
        AddAchievement(achievement);
}

Property& AchievementManager::AddAchievementProperty(const PropertyModel& data)
{
    // A duplicate leaves the first property as it is, with its current value and the operators
    // already listening to it; the new data is dropped.
    if (auto existing = m_Properties.find(data.ID); existing != m_Properties.end()) {
        Log::Info(
            "Trying to add new achievement property, but the collection already contains the same property: " + data.ID + ", returning existed one.");
        return *existing->second;
    }
    auto& property = m_Properties[data.ID];
    property = std::make_unique<Property>(data);
    // The map iterates in ID order, so this list is what remembers the order of adding.
    m_PropertiesIDs.push_back(data.ID);
    if (!data.tag.empty()) {
        auto& tagged = m_PropertiesByTag[data.tag];
        if (tagged.empty())
            tagged.reserve(TAG_LIST_CAPACITY);
        // The list points at the heap object and not at the map's slot, so it stays right as the
        // map grows.
        tagged.push_back(property.get());
    }
    return *property;
}

Operator* AchievementManager::AddOperator(OperatorModel& condition)
{
    // The joined ID is the sharing key: property "coins", expression ">" and target 10 give
    // "coins>10", and a second achievement with the same three parts gets the same operator. It is
    // written into the condition even when creation fails below.
    condition.ID = condition.propertyID + condition.expressionString + std::to_string(condition.targetValue);
    // isSoloUse is not part of the key, so the operator keeps the flag of the condition that
    // created it.
    if (auto existing = m_Operators.find(condition.ID); existing != m_Operators.end())
        return existing->second.get();
    Property* property = GetProperty(condition.propertyID);
    if (!property) {
        Log::Warning("Could not find property: " + condition.propertyID + ", can't add operator..." + condition.ID);
        return nullptr;
    }
    // A new operator starts undone and is first evaluated at the next write to its property, not
    // here. Nothing is stored on failure, so the same condition can be tried again once its
    // property exists.
    std::unique_ptr<Operator> created = Operator::Create(condition, *property);
    if (!created)
        return nullptr;
    // Taken before the move below empties the unique_ptr.
    Operator* result = created.get();
    m_Operators.emplace(condition.ID, std::move(created));
    m_OperatorsIDs.push_back(condition.ID);
    return result;
}

Achievement* AchievementManager::AddAchievement(const AchievementModel& data)
{
    if (m_Achievements.contains(data.ID)) {
        Log::Warning("Trying to add new achievement, but the collection already contains the same property: " + data.ID);
        return nullptr;
    }
    auto achievement = std::make_unique<Achievement>(data);
    // The achievement holds its own copy of the data, so the operator IDs filled in below go into
    // that copy and the caller's model stays unchanged.
    AchievementModel& record = achievement->Data();
    if (!record.listConditions)
        Log::Warning("List condition for achievement " + record.ID + " is null, achievement will be created without any logic");
    // A record stored as unlocked needs no live conditions: nothing can unlock it again.
    else if (!record.isUnlocked)
        for (OperatorModel& condition : *record.listConditions) {
            Operator* shared = AddOperator(condition);
            if (!shared) {
                Log::Warning("Can NOT find suitable operator, creating Achievement failed for " + record.ID);
                // The skipped condition still counts in the achievement's total, which was fixed
                // at construction. With 3 conditions and one skipped, at most 2 can be done, so
                // property changes alone can't unlock it.
                continue;
            }
            achievement->AttachOperator(*shared);
        }
    // Relays each achievement's own event to the manager's single one, so a subscriber needs to
    // listen in one place only. Capturing `this` relies on the manager not being copyable.
    achievement->OnAchievementCompleted.Add([this](Achievement& completed) {
        Log::Info("Achievement Completed: " + completed.ID());
        OnAchievementUnlocked.Raise(completed);
    });
    Achievement* result = achievement.get();
    // Moving the unique_ptr leaves the achievement at the same address, so `record` and `result`
    // both stay valid.
    m_Achievements.emplace(record.ID, std::move(achievement));
    m_AchievementsIDs.push_back(result->ID());
    if (!result->Data().tag.empty()) {
        auto& tagged = m_AchievementsByTag[result->Data().tag];
        if (tagged.empty())
            tagged.reserve(TAG_LIST_CAPACITY);
        tagged.push_back(result);
    }
    return result;
}

Property* AchievementManager::GetProperty(const std::string& propertyID) const
{
    auto found = m_Properties.find(propertyID);
    return found == m_Properties.end() ? nullptr : found->second.get();
}

std::int32_t AchievementManager::GetPropertyValue(const std::string& propertyID) const
{
    // A property may itself hold -1, so a caller that must tell that from a missing one should use
    // GetProperty.
    if (const Property* property = GetProperty(propertyID))
        return property->Value();
    Log::Warning("Trying to get value of not-existing property: " + propertyID + " returning -1");
    return -1;
}

void AchievementManager::IncreaseAchievementProperty(const std::string& propertyID, std::int32_t value, bool /*noCallback*/)
{
    Property* property = GetProperty(propertyID);
    if (!property) {
        Log::Warning("Trying to increase value of not-existing property: " + propertyID + ", skipping...");
        return;
    }
    // Goes through SetValue so that the conditions are evaluated: 3 increased by 2 writes 5, and
    // an unlock this causes is raised before the call returns. A negative value lowers the
    // counter.
    property->SetValue(property->Value() + value);
}

void AchievementManager::SetPropertyValue(const std::string& propertyID, std::int32_t value)
{
    Property* property = GetProperty(propertyID);
    if (!property) {
        Log::Warning("Trying to set value of not-existing property: " + propertyID + ", skipping...");
        return;
    }
    property->SetValue(value);
}

void AchievementManager::SetPropertyValue(const std::vector<std::string>& propertyIDs, const std::vector<std::int32_t>& values)
{
    // Tested before the loop so that a mismatch writes nothing at all, not just the pairs that
    // fit.
    if (propertyIDs.size() != values.size()) {
        Log::Warning("Size mismatched: List of properties (" + std::to_string(propertyIDs.size()) + ") and list of values ("
            + std::to_string(values.size()) + ") are not identical in size, skipping...");
        return;
    }
    // Each write is evaluated before the next one, so conditions can see the first values new and
    // the later ones still old. An unknown ID is logged and the rest are still written.
    for (std::size_t i = 0; i < propertyIDs.size(); ++i)
        SetPropertyValue(propertyIDs[i], values[i]);
}

Achievement* AchievementManager::GetAchievement(const std::string& achievementID) const
{
    auto found = m_Achievements.find(achievementID);
    return found == m_Achievements.end() ? nullptr : found->second.get();
}

std::vector<const AchievementModel*> AchievementManager::GetAllAchievementsData() const
{
    std::vector<const AchievementModel*> records;
    records.reserve(m_AchievementsIDs.size());
    // Walks the ID list to keep the order of adding. `at` finds every ID because the list and the
    // map are filled together. The results point into live records, so later changes show through
    // them.
    for (const std::string& id : m_AchievementsIDs)
        records.push_back(&m_Achievements.at(id)->Data());
    return records;
}

std::vector<const AchievementModel*> AchievementManager::GetAllAchievementsDataWithTag(const std::string& tag) const
{
    std::vector<const AchievementModel*> records;
    if (auto tagged = m_AchievementsByTag.find(tag); tagged != m_AchievementsByTag.end())
        for (const Achievement* achievement : tagged->second)
            records.push_back(&achievement->Data());
    return records;
}

std::vector<const PropertyModel*> AchievementManager::GetAllPropertiesData() const
{
    std::vector<const PropertyModel*> records;
    records.reserve(m_PropertiesIDs.size());
    for (const std::string& id : m_PropertiesIDs)
        records.push_back(&m_Properties.at(id)->Data());
    return records;
}

float AchievementManager::GetAchievementProgress(const std::string& achievementID) const
{
    const Achievement* achievement = GetAchievement(achievementID);
    return achievement ? achievement->Progress() : 0.0f;
}

void AchievementManager::MarkAchievementAsUnlocked(const std::string& achievementID)
{
    // Sets the flag directly, so no unlock event is raised. Conditions that become done later
    // raise none either, since the achievement tests this flag first.
    if (Achievement* achievement = GetAchievement(achievementID))
        achievement->Data().isUnlocked = true;
}

void AchievementManager::MarkAchievementAsClaimed(const std::string& achievementID)
{
    if (Achievement* achievement = GetAchievement(achievementID))
        achievement->Data().isClaimed = true;
}

void AchievementManager::ResetPropertiesByTag(const std::string& tag)
{
    // Each reset is an ordinary write of the initial value, so watching conditions may become
    // undone or done. Achievements already unlocked stay so.
    if (auto tagged = m_PropertiesByTag.find(tag); tagged != m_PropertiesByTag.end())
        for (Property* property : tagged->second)
            property->Reset();
}

void AchievementManager::ResetAchievementsByTag(const std::string& tag)
{
    // Resetting an achievement also resets the properties behind its conditions, and operators are
    // shared, so an achievement outside the tag that watches the same property loses that progress
    // too.
    if (auto tagged = m_AchievementsByTag.find(tag); tagged != m_AchievementsByTag.end())
        for (Achievement* achievement : tagged->second)
            achievement->ResetState();
}

} // namespace Achievement
