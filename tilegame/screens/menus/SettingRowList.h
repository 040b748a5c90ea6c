#pragma once
// The settings screen's rows in a scrolling list (a ScrollList under the title): the wheel, a
// drag and the keyboard focus move it. Every row is built once, each with its own controls,
// and waits parked (switched off) until the list shows it; the list's few row objects are
// frames that take whichever rows are in view. All rows have the list's height. The keyboard
// focus only reaches rows in view, so the list keeps a row in view on either side of the focused
// one: Tab and the arrows walk on down the list instead of jumping to the menu bar. On the
// list's object; lives with the settings screen.

#include "platform/core/Math.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

#include <string>
#include <vector>

namespace Velto::Platform {
class GameObject;
class ScrollList;
} // namespace Velto::Platform

namespace Velto::Pellora {

class SettingRowList final : public Platform::Component {
public:
    static SettingRowList& Create(Platform::GameObject& parent, Platform::Vec2 viewport, float rowHeight, float spacing, Platform::Vec2 position);

    // A new row at the end of the list: an empty object to build the row in, centred on the row.
    Platform::GameObject& AddRow(std::string name);
    // Shows the rows added so far; call once they are all built.
    void Finish();

    Platform::ScrollList& List() const;
    // The row of this name, or null; its index in the list by IndexOf (-1 when none).
    Platform::GameObject* Row(const std::string& name) const;
    int IndexOf(const std::string& name) const;
    int RowCount() const { return static_cast<int>(rows.size()); }

    void LateUpdate() override;
    const char* TypeName() const override { return "SettingRowList"; }

private:
    void Show(Platform::GameObject& frame, int index);
    // The row holding this object, or -1.
    int RowHolding(const Platform::GameObject& object) const;
    bool TakesFocus(int index) const;
    void KeepAroundInView(int index);

    Platform::Handle<Platform::GameObject> parking;
    std::vector<Platform::Handle<Platform::GameObject>> rows;
    Platform::Handle<Platform::Component> followedFocus;
};

} // namespace Velto::Pellora
