#include "tilegame/screens/progress/ScreenParts.h"

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Canvas.h"
#include "platform/render/Label.h"
#include "platform/ui/Button.h"
#include "platform/ui/Localization.h"
#include "platform/ui/LocalizedLabel.h"
#include "platform/ui/Panel.h"
#include "platform/ui/Theme.h"

#include <algorithm>

namespace Velto::Pellora {

using namespace Platform;

namespace {

constexpr float SHRINK_STEP = 0.92f;

} // namespace

void TextFit::LateUpdate()
{
    Label* label = GetGameObject().GetComponent<Label>();
    if (!label)
        return;
    if (ownFontSize == 0)
        ownFontSize = label->fontSize;
    // A new text scale or box is measured afresh too, so text grows back when the scale comes
    // down or the layout gives it more room.
    const int revision = GetEngine().AccessibilityRevision();
    if (label->text != fittedText || revision != fittedRevision || box.x != fittedBox.x || box.y != fittedBox.y) {
        fittedText = label->text;
        fittedRevision = revision;
        fittedBox = box;
        label->fontSize = ownFontSize;
        return; // measured once drawn
    }
    // Measured at the size the text asks for, before the label draws it smaller to the room it
    // finds (TextRoom): that shrinks the whole text, where a smaller font wraps it anew.
    const float textScale = GetEngine().GetAccessibility().TextScale();
    const Rect laidOut = label->Footprint();
    const Vec2 drawn { laidOut.width * textScale, laidOut.height * textScale };
    // The floor is a size as drawn: enlarged text may shrink further in design units, so text
    // scripts with tall lines (Japanese, Korean) still fit a one-line box at the largest scale.
    const float floor = minFontSize / textScale;
    if (drawn.x <= 0 || (drawn.x <= box.x + 0.5f && drawn.y <= box.y + 0.5f) || label->fontSize <= floor)
        return;
    // One line scales with its font, so one measure gives the size that fits; wrapped text
    // changes its line count as it shrinks, so it goes down in small steps, one a frame.
    float scale = SHRINK_STEP;
    if (label->wrapWidth <= 0)
        scale = std::min({ SHRINK_STEP, box.x / drawn.x, box.y / drawn.y });
    label->fontSize = std::max(floor, std::floor(label->fontSize * scale));
}

void LocalizedFormat::Set(std::string newKey, std::string newValue)
{
    key = std::move(newKey);
    value = std::move(newValue);
    Refresh();
}

void LocalizedFormat::LateUpdate()
{
    if (!shown || Localization::Of(GetEngine()).Revision() != shownRevision)
        Refresh();
}

std::string LocalizedFormat::Format(const std::string& text, const std::string& value)
{
    // A text without a place for the value still shows it, after the words.
    if (text.find("{0}") == std::string::npos)
        return text + " " + value;
    return Localization::Fill(text, value);
}

void LocalizedFormat::Refresh()
{
    Label* label = GetGameObject().GetComponent<Label>();
    if (!label || key.empty())
        return;
    const Localization& table = Localization::Of(GetEngine());
    label->text = Format(table.Get(key), value);
    shownRevision = table.Revision();
    shown = true;
}

namespace ScreenParts {

Ui::ButtonStyle Style(ButtonKind kind, Vec2 size)
{
    Ui::ButtonStyle style;
    style.size = size;
    style.cornerRadius = Theme::RADIUS_BUTTON;
    style.fontSize = Theme::TYPE_BUTTON;
    style.textColor = Theme::BUTTON_TEXT;
    style.color = kind == ButtonKind::Primary ? Theme::BUTTON_PRIMARY : kind == ButtonKind::Buy ? Theme::BUTTON_BUY : Theme::BUTTON_SECONDARY;
    return style;
}

namespace {

constexpr float WRAP_MARGIN = 8;

void Fit(Label& label, Vec2 box, int lines)
{
    // Wrapped lines may end a few units past the wrap width (a glyph's overhang), so they wrap
    // a little inside the box.
    if (lines > 1)
        label.wrapWidth = box.x - WRAP_MARGIN;
    TextFit& fit = label.GetGameObject().AddComponent<TextFit>();
    fit.box = box;
}

} // namespace

Platform::Button& Button(GameObject& parent, std::string name, ButtonKind kind, Vec2 size, Ui::Key text, Vec2 position)
{
    Platform::Button& button = Ui::CreateButton(parent, std::move(name), Style(kind, size), std::move(text), position);
    if (GameObject* label = button.GetGameObject().Find("text"))
        if (Label* face = label->GetComponent<Label>())
            Fit(*face, { size.x - 2 * Theme::SPACE_M, size.y - Theme::SPACE_S }, 1);
    return button;
}

Label& Text(GameObject& parent, std::string name, std::string text, float fontSize, Color color, Vec2 box, Vec2 position, int lines,
    HorizontalAlignment alignment)
{
    Label& label = Ui::CreateLabel(parent, std::move(name), std::move(text), fontSize, color, position, alignment);
    Fit(label, box, lines);
    return label;
}

Label& Text(GameObject& parent, std::string name, Ui::Key key, float fontSize, Color color, Vec2 box, Vec2 position, int lines,
    HorizontalAlignment alignment)
{
    LocalizedLabel& localized = Ui::CreateLabel(parent, std::move(name), std::move(key), fontSize, color, position, alignment);
    Label& label = *localized.GetGameObject().GetComponent<Label>();
    Fit(label, box, lines);
    return label;
}

Label& KeyLabel(GameObject& parent, std::string name, const char* key, float fontSize, Color color, Vec2 position, HorizontalAlignment alignment)
{
    LocalizedLabel& localized = Ui::CreateLabel(parent, std::move(name), Ui::Key { key }, fontSize, color, position, alignment);
    return *localized.GetGameObject().GetComponent<Label>();
}

void Background(GameObject& root)
{
    Ui::CreatePanel(root, "Background", { BEYOND_ANY_SCREEN, BEYOND_ANY_SCREEN }, Theme::BACKGROUND).SetBlocksTouches(true);
}

TitleBand BuildTitleBand(GameObject& root, Ui::Key title, float contentWidth)
{
    // Made after the screen's content, so it is drawn over rows scrolled up under it.
    // It reaches up under the top bar too, so nothing scrolled up shows between the two.
    constexpr float reach = CANVAS_HALF_HEIGHT - CONTENT_TOP;
    Panel& band = Ui::CreatePanel(root, "Band", { BEYOND_ANY_SCREEN, reach }, Theme::BAND, 0, { 0, CONTENT_TOP + reach / 2 });
    band.SetBlocksTouches(true);
    GameObject& content = band.GetGameObject();
    // The back button and the title in the middle of the band's visible part, in its units.
    const float rowY = FREE_TOP - TITLE_BAND_HEIGHT / 2 - (CONTENT_TOP + reach / 2);
    TitleBand parts;
    parts.back = &Button(content, "Back", ButtonKind::Secondary, { Theme::MIN_TARGET, Theme::MIN_TARGET }, Ui::Key { "btn_back_arrow" },
        { -contentWidth / 2 + Theme::MIN_TARGET / 2, rowY });
    // The title in the room right of the back button.
    constexpr float besideBack = Theme::MIN_TARGET + Theme::SPACE_M;
    Text(content, "Title", std::move(title), Theme::TYPE_TITLE, Theme::TEXT, { contentWidth - besideBack, 56 }, { besideBack / 2, rowY });
    return parts;
}

} // namespace ScreenParts

} // namespace Velto::Pellora
