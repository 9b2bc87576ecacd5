/*
 * Keeps a check box's flag and its picture in step, both when the box is made and when its owner
 * flips it.
 */
#include "ui/widgets/ButtonCheckBox.h"

#include "shell/ArtManager.h"

void ButtonCheckBox::SetChecked(bool checked, ArtManager* art)
{
    m_checked = checked;
    SetImage(checked ? m_imageChecked : m_imageUnchecked, art);
}

ButtonCheckBox* CreateCheckBox(const std::string& uncheckedImage, const std::string& checkedImage,
                               ArtManager* art, bool checked)
{
    if (art == nullptr) {
        return nullptr;
    }
    ButtonCheckBox* box = new ButtonCheckBox(uncheckedImage, checkedImage, checked);
    box->SetFont(art->GetFont("FONT1"));
    box->SetCharacterSize(static_cast<unsigned>(art->GetTextSize()));
    // The constructor stores only the flag and the two names, so the first picture is loaded here.
    box->Init(checked ? checkedImage : uncheckedImage, art);
    return box;
}
