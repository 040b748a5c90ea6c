#pragma once
// What the message box pop-up is opened with: a message and up to two buttons, each with its
// text and the action it runs before the box closes. An empty text hides its button.

#include <functional>
#include <string>

namespace Velto::Pellora {

enum class PopUpStyle : int { NONE = 0, YES_NO = 1, OK = 2 };

struct MessageBoxDataModel {
    MessageBoxDataModel() = default;
    MessageBoxDataModel(std::string message, std::function<void()> onYes) : message(std::move(message)), OnYesButtonClicked(std::move(onYes)) {}
    MessageBoxDataModel(std::string message, std::string yes, std::function<void()> onYes, std::string no, std::function<void()> onNo)
        : message(std::move(message))
        , messageYes(std::move(yes))
        , OnYesButtonClicked(std::move(onYes))
        , messageNo(std::move(no))
        , OnNoButtonClicked(std::move(onNo))
        , style(PopUpStyle::YES_NO)
    {
    }

    std::string message;
    std::string messageYes;
    std::function<void()> OnYesButtonClicked;
    std::string messageNo;
    std::function<void()> OnNoButtonClicked;
    std::string p1;
    std::string p2;
    std::function<void()> action;
    PopUpStyle style { PopUpStyle::OK };
};

} // namespace Velto::Pellora
