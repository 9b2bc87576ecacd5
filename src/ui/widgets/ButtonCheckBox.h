#pragma once

#include "ui/widgets/ButtonText.h"

#include <string>

// A ButtonText with one picture for each state of its flag. The owner flips the flag when the
// box is clicked.
class ButtonCheckBox : public ButtonText {
public:
    ButtonCheckBox(const std::string& uncheckedImage, const std::string& checkedImage, bool checked)
        : m_checked(checked), m_imageChecked(checkedImage), m_imageUnchecked(uncheckedImage)
    {
    }

    bool IsChecked() const { return m_checked; }
    void SetChecked(bool checked, ArtManager* art);

private:
    bool m_checked = false;
    std::string m_imageChecked;
    std::string m_imageUnchecked;
};

// "FONT1" at the normal text size, no label, the picture of the given state; null without an
// art manager.
ButtonCheckBox* CreateCheckBox(const std::string& uncheckedImage, const std::string& checkedImage,
                               ArtManager* art, bool checked);
