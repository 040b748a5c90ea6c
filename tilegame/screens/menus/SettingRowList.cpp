#include "tilegame/screens/menus/SettingRowList.h"

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/KeyboardFocus.h"
#include "platform/ui/ScrollList.h"
#include "platform/ui/UiEvents.h"
#include "platform/ui/Widgets.h"

#include <algorithm>

namespace Velto::Pellora {

using namespace Platform;

SettingRowList& SettingRowList::Create(GameObject& parent, Vec2 viewport, float rowHeight, float spacing, Vec2 position)
{
    // The list's collider is made before any row's buttons, so the buttons stay on top of it.
    ScrollList& list = Ui::CreateScrollList(parent, "List", viewport, rowHeight, position);
    list.spacing = spacing;
    list.paddingTop = spacing / 2;
    list.paddingBottom = spacing;
    SettingRowList& rows = list.GetGameObject().AddComponent<SettingRowList>();
    GameObject& parking = Ui::CreateNode(parent, "ParkedRows");
    parking.SetActive(false);
    rows.parking = Handle<GameObject>(&parking);
    return rows;
}

GameObject& SettingRowList::AddRow(std::string name)
{
    GameObject& row = Ui::CreateNode(*parking.Get(), std::move(name));
    rows.push_back(Handle<GameObject>(&row));
    return row;
}

void SettingRowList::Finish()
{
    ScrollList& list = List();
    const Handle<SettingRowList> self(this);
    list.Setup([](GameObject& parent) -> GameObject& { return Ui::CreateNode(parent, "Frame"); },
        [self](GameObject& frame, int index) {
            if (SettingRowList* owner = self.Get())
                owner->Show(frame, index);
        });
    list.PrepareRows();
    list.SetCount(RowCount());
}

ScrollList& SettingRowList::List() const { return *GetGameObject().GetComponent<ScrollList>(); }

GameObject* SettingRowList::Row(const std::string& name) const
{
    const int index = IndexOf(name);
    return index >= 0 ? rows[static_cast<std::size_t>(index)].Get() : nullptr;
}

int SettingRowList::IndexOf(const std::string& name) const
{
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (const GameObject* row = rows[i].Get(); row && row->Name() == name)
            return static_cast<int>(i);
    return -1;
}

void SettingRowList::LateUpdate()
{
    // Only when the focus has moved, so the wheel and a drag stay free to scroll it away.
    Component* focused = UiEvents::Of(GetEngine()).Focus().Focused();
    if (focused == followedFocus.Get())
        return;
    followedFocus = Handle<Component>(focused);
    if (focused)
        if (const int index = RowHolding(focused->GetGameObject()); index >= 0)
            KeepAroundInView(index);
}

int SettingRowList::RowHolding(const GameObject& object) const
{
    for (const GameObject* at = &object; at; at = at->Parent())
        for (std::size_t i = 0; i < rows.size(); ++i)
            if (rows[i].Get() == at)
                return static_cast<int>(i);
    return -1;
}

bool SettingRowList::TakesFocus(int index) const
{
    const GameObject* row = rows[static_cast<std::size_t>(index)].Get();
    return row && row->GetComponentInChildren<Button>(true);
}

void SettingRowList::KeepAroundInView(int index)
{
    // The nearest rows the focus can go to next, over headers and notes between.
    int above = std::max(index - 1, 0);
    while (above > 0 && !TakesFocus(above))
        --above;
    int below = std::min(index + 1, RowCount() - 1);
    while (below < RowCount() - 1 && !TakesFocus(below))
        ++below;
    ScrollList& list = List();
    const float pitch = list.rowHeight + list.spacing;
    // At either end, the whole way, padding and all.
    const float lowest = below == RowCount() - 1 ? list.MaxScrollOffset()
                                                 : list.paddingTop + static_cast<float>(below) * pitch + list.rowHeight - list.ViewportSize().y;
    const float highest = above == 0 ? 0 : list.paddingTop + static_cast<float>(above) * pitch;
    const float offset = list.ScrollOffset();
    if (offset < lowest)
        list.SetScrollOffset(lowest);
    else if (offset > highest)
        list.SetScrollOffset(highest);
    else
        return;
    // Laid out now (a move of no rows), so the rows brought in can take the very next key.
    list.ScrollByRows(0);
}

void SettingRowList::Show(GameObject& frame, int index)
{
    GameObject* row = index >= 0 && index < RowCount() ? rows[static_cast<std::size_t>(index)].Get() : nullptr;
    // The row the frame showed before goes back to the parking place, switched off with it; a
    // row is in one frame at a time, as the list gives each index to one frame.
    const std::vector<GameObject*> shown = frame.Children();
    for (GameObject* old : shown)
        if (old != row)
            old->SetParent(parking.Get(), Reparent::KeepLocalPosition);
    if (row && row->Parent() != &frame) {
        row->SetParent(&frame, Reparent::KeepLocalPosition);
        row->GetTransform().SetLocalPosition({ 0, 0, 0 });
    }
}

} // namespace Velto::Pellora
