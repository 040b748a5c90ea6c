#pragma once
// The achievement engine: properties (named counters), conditions over them, and achievements
// that unlock when all their conditions hold. It owns every Property, Operator and Achievement
// it is given and lives as long as its owner (the game's AchievementHelper).
// Problems with definitions are logged and the offending item skipped; nothing is thrown.

#include "progression/achievement/Achievement.h"
#include "progression/achievement/AchievementEvent.h"
#include "progression/achievement/Operator.h"
#include "progression/achievement/Property.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Achievement {

class AchievementManager {
public:
    static constexpr const char* ACTIVE_IF_GREATER_THAN = ">";
    static constexpr const char* ACTIVE_IF_LESS_THAN = "<";
    static constexpr const char* ACTIVE_IF_EQUALS_TO = "=";

    AchievementManager() = default;
    AchievementManager(const AchievementManager&) = delete;
    AchievementManager& operator=(const AchievementManager&) = delete;

    // Properties first: achievements look up the properties their conditions name.
    void Initialize(const std::vector<PropertyModel>& properties, const std::vector<AchievementModel>& achievements);
    void InitializeProperties(const std::vector<PropertyModel>& properties);
    void InitializeAchievements(const std::vector<AchievementModel>& achievements);

    // An ID already present keeps the existing property, which is returned.
    Property& AddAchievementProperty(const PropertyModel& data);
    // The shared operator for a condition (and writes the operator's ID into it); null when
    // its property is missing or its expression is invalid.
    Operator* AddOperator(OperatorModel& condition);
    // Null when an achievement with that ID exists already.
    Achievement* AddAchievement(const AchievementModel& data);

    Property* GetProperty(const std::string& propertyID) const;
    // -1 for an ID not present.
    std::int32_t GetPropertyValue(const std::string& propertyID) const;
    void IncreaseAchievementProperty(const std::string& propertyID, std::int32_t value, bool noCallback = false);
    void SetPropertyValue(const std::string& propertyID, std::int32_t value);
    void SetPropertyValue(const std::vector<std::string>& propertyIDs, const std::vector<std::int32_t>& values);

    Achievement* GetAchievement(const std::string& achievementID) const;
    // Records in the order their achievements were added.
    std::vector<const AchievementModel*> GetAllAchievementsData() const;
    std::vector<const AchievementModel*> GetAllAchievementsDataWithTag(const std::string& tag) const;
    std::vector<const PropertyModel*> GetAllPropertiesData() const;
    // 0 for an ID not present.
    float GetAchievementProgress(const std::string& achievementID) const;

    void MarkAchievementAsUnlocked(const std::string& achievementID);
    void MarkAchievementAsClaimed(const std::string& achievementID);
    void ResetPropertiesByTag(const std::string& tag);
    void ResetAchievementsByTag(const std::string& tag);
    // Unlocking happens as properties change, so a sweep finds nothing new.
    std::vector<const AchievementModel*> CheckAllAchievements() const { return {}; }

    Event<Achievement&> OnAchievementUnlocked;

private:
    std::vector<std::string> m_AchievementsIDs;
    std::map<std::string, std::unique_ptr<Achievement>> m_Achievements;
    std::map<std::string, std::vector<Achievement*>> m_AchievementsByTag;
    std::vector<std::string> m_OperatorsIDs;
    std::map<std::string, std::unique_ptr<Operator>> m_Operators;
    std::vector<std::string> m_PropertiesIDs;
    std::map<std::string, std::vector<Property*>> m_PropertiesByTag;
    std::map<std::string, std::unique_ptr<Property>> m_Properties;
};

} // namespace Achievement
