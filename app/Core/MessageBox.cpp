#include "app/Core/MessageBox.h"

#include "app/Core/DmTagReplacer.h"
#include "services/UserInteraction.h"

#include <cstddef>
#include <vector>

namespace {

// One button of a box: its text and the code it answers.
struct Button {
    std::string text;
    int code;
};

// Asks the responder; the code of the pressed button, or `failed` when the
// box gave no usable answer.
int ask(const std::string& text, QMessageBox::Icon icon, const std::vector<Button>& buttons, int failed) {
    MessageBoxRequest request;
    request.text = JVX_MessageBox::getProcessedString(text);
    request.caption = JVX_MessageBox::getDefaultTitle();
    // The services know one alarming picture, for warnings as for errors.
    request.critical = icon == QMessageBox::Critical || icon == QMessageBox::Warning;
    for (const Button& button : buttons) {
        // Escape answers as the box answers when it fails: No or Cancel.
        if (button.code == failed) request.escapeButton = static_cast<int>(request.buttons.size());
        request.buttons.push_back(button.text);
    }
    const int pressed = UserInteraction::responder().answer(request);
    if (pressed < 0 || static_cast<std::size_t>(pressed) >= buttons.size()) return failed;
    return buttons[static_cast<std::size_t>(pressed)].code;
}

}  // namespace

int JVX_MessageBox::Ok(const std::string& text, QMessageBox::Icon icon, QWidget*) {
    return ask(text, icon, {{"OK", QMessageBox::Ok}}, QMessageBox::Ok);
}

int JVX_MessageBox::YesNo(const std::string& text, QMessageBox::Icon icon, QWidget*) {
    return ask(text, icon, {{"Ja", QMessageBox::Yes}, {"Nein", QMessageBox::No}}, QMessageBox::No);
}

int JVX_MessageBox::YesNoCancel(const std::string& text, QMessageBox::Icon icon, QWidget*) {
    // The question whether to save a changed case names its answers.
    if (text.find("speichern?") != std::string::npos)
        return ask(
            text, icon,
            {{"Speichern", QMessageBox::Yes}, {"Verwerfen", QMessageBox::No}, {"Abbrechen", QMessageBox::Cancel}},
            QMessageBox::Cancel);
    return ask(text, icon, {{"Ja", QMessageBox::Yes}, {"Nein", QMessageBox::No}, {"Abbrechen", QMessageBox::Cancel}},
               QMessageBox::Cancel);
}

std::string JVX_MessageBox::getProcessedString(const std::string& text) {
    return AppNameTagReplacer::theInstance()->processString(text);
}

std::string JVX_MessageBox::getDefaultTitle() { return AppNameTagReplacer::getAppName(); }
