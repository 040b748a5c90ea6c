#pragma once
// Shows the text of a localization key in its object's Label, and shows it again whenever the
// language or the table changes. An optional prefix and suffix are kept around the text
// (a score after "Best: "). Lives with its object.

#include "platform/engine/Component.h"

#include <cstdint>
#include <string>

namespace Velto::Platform {

class Label;

class LocalizedLabel final : public Component {
public:
    void SetKey(std::string key);
    const std::string& Key() const { return key; }
    void SetAffixes(std::string prefix, std::string suffix);

    void OnEnable() override;
    void LateUpdate() override;
    const char* TypeName() const override { return "LocalizedLabel"; }

private:
    void Refresh();

    std::string key;
    std::string prefix;
    std::string suffix;
    std::uint64_t shownRevision { 0 };
    bool shown { false };
};

} // namespace Velto::Platform
