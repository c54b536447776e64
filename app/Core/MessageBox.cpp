/*
 * Builds every message box from a spec, lets an installed presenter show it first and otherwise
 * hands it to the services' responder. buttonsOf fixes each box's button texts and Qt codes,
 * declined picks the answer a box gives when nothing usable comes back, and askResponder
 * translates between the responder's button indexes and those codes. The presenter pointer is the
 * only state the file shares; setPresenter sets it, and the file does not own it.
 */
#include "app/Core/MessageBox.h"

#include "app/Core/DmTagReplacer.h"
#include "services/UserInteraction.h"

#include <cstddef>
#include <vector>

namespace {

MessageBoxPresenter* installedPresenter = nullptr;

// One button of a box: its text and the code it answers.
struct Button {
    std::string text;
    int code;
};

// The order of this list is the order in which the responder numbers its buttons, so askResponder
// maps a pressed index straight back to a code.
std::vector<Button> buttonsOf(const MessageBoxSpec& spec) {
    switch (spec.kind) {
    case MessageBoxSpec::Ok:
        return {{"OK", QMessageBox::Ok}};
    case MessageBoxSpec::OkCancel:
        return {{"OK", QMessageBox::Ok}, {"Abbrechen", QMessageBox::Cancel}};
    case MessageBoxSpec::YesNo:
        return {{"Ja", QMessageBox::Yes}, {"Nein", QMessageBox::No}};
    case MessageBoxSpec::YesNoCancel:
        if (JVX_MessageBox::isSaveQuestion(spec.text))
            return {{"Speichern", QMessageBox::Yes}, {"Verwerfen", QMessageBox::No}, {"Abbrechen", QMessageBox::Cancel}};
        return {{"Ja", QMessageBox::Yes}, {"Nein", QMessageBox::No}, {"Abbrechen", QMessageBox::Cancel}};
    case MessageBoxSpec::User: {
        std::vector<Button> buttons;
        const int codes[] = {JVX_MessageBox::UserFirst, JVX_MessageBox::UserSecond, JVX_MessageBox::UserThird};
        // Codes keep their caption slot, not their position: captions "", "B" and "C" give button
        // B with UserSecond and button C with UserThird.
        for (int i = 0; i < 3; ++i)
            if (!spec.captions[i].empty()) buttons.push_back({spec.captions[i], codes[i]});
        if (buttons.empty()) buttons.push_back({"OK", JVX_MessageBox::UserNone});
        return buttons;
    }
    }
    // An empty list makes askResponder answer with the declining code whatever index comes back.
    return {};
}

// The answer of a box that gives none.
int declined(const MessageBoxSpec& spec) {
    // OkCancel and YesNoCancel fall to the default and decline with Cancel; an Ok box can only
    // answer Ok.
    switch (spec.kind) {
    case MessageBoxSpec::Ok:
        return QMessageBox::Ok;
    case MessageBoxSpec::YesNo:
        return QMessageBox::No;
    case MessageBoxSpec::User:
        return JVX_MessageBox::UserNone;
    default:
        return QMessageBox::Cancel;
    }
}

// Asks the services' responder; the code of the pressed button, or the
// declining answer when the box gave no usable one.
int askResponder(const MessageBoxSpec& spec) {
    const std::vector<Button> buttons = buttonsOf(spec);
    const int failed = declined(spec);
    MessageBoxRequest request;
    request.text = JVX_MessageBox::getProcessedString(spec.text);
    request.caption = JVX_MessageBox::getDefaultTitle();
    // The services know one alarming picture, for warnings as for errors.
    request.critical = spec.icon == QMessageBox::Critical || spec.icon == QMessageBox::Warning;
    for (const Button& button : buttons) {
        // Escape answers as the box answers when it fails.
        if (button.code == failed) request.escapeButton = static_cast<int>(request.buttons.size());
        request.buttons.push_back(button.text);
    }
    const int pressed = UserInteraction::responder().answer(request);
    // A negative or too large index yields the declining answer instead of reading past the list.
    if (pressed < 0 || static_cast<std::size_t>(pressed) >= buttons.size()) return failed;
    return buttons[static_cast<std::size_t>(pressed)].code;
}

int show(const MessageBoxSpec& spec) {
    int result = 0;
    // result starts at 0 and is returned only when the presenter reports the box shown; a
    // presenter that returns false falls through to the responder.
    if (installedPresenter && installedPresenter->present(spec, result)) return result;
    return askResponder(spec);
}

MessageBoxSpec makeSpec(MessageBoxSpec::Kind kind, const std::string& text, QMessageBox::Icon icon, QWidget* parent) {
    MessageBoxSpec spec;
    spec.kind = kind;
    spec.text = text;
    spec.icon = icon;
    spec.parent = parent;
    return spec;
}

}  // namespace

int JVX_MessageBox::Ok(const std::string& text, QMessageBox::Icon icon, QWidget* parent) {
    return show(makeSpec(MessageBoxSpec::Ok, text, icon, parent));
}

int JVX_MessageBox::OkCancel(const std::string& text, QMessageBox::Icon icon, QWidget* parent) {
    return show(makeSpec(MessageBoxSpec::OkCancel, text, icon, parent));
}

int JVX_MessageBox::YesNo(const std::string& text, QMessageBox::Icon icon, QWidget* parent) {
    return show(makeSpec(MessageBoxSpec::YesNo, text, icon, parent));
}

int JVX_MessageBox::YesNoCancel(const std::string& text, QMessageBox::Icon icon, QWidget* parent) {
    return show(makeSpec(MessageBoxSpec::YesNoCancel, text, icon, parent));
}

int JVX_MessageBox::User(const std::string& text, QMessageBox::Icon icon, const std::string& caption1,
                         const std::string& caption2, const std::string& caption3, QWidget* parent) {
    MessageBoxSpec spec = makeSpec(MessageBoxSpec::User, text, icon, parent);
    spec.captions[0] = caption1;
    spec.captions[1] = caption2;
    spec.captions[2] = caption3;
    return show(spec);
}

std::string JVX_MessageBox::getProcessedString(const std::string& text) {
    return AppNameTagReplacer::theInstance()->processString(text);
}

std::string JVX_MessageBox::getDefaultTitle() { return AppNameTagReplacer::getAppName(); }

bool JVX_MessageBox::isSaveQuestion(const std::string& text) { return text.find("speichern?") != std::string::npos; }

MessageBoxPresenter* JVX_MessageBox::setPresenter(MessageBoxPresenter* presenter) {
    MessageBoxPresenter* previous = installedPresenter;
    installedPresenter = presenter;
    return previous;
}
