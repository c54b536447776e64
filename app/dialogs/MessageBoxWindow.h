#pragma once
// What shows the program's message boxes on screen: a window-modal Qt box
// with the program's title, German button texts and a parent found by rule
// (the caller's, else the open modal dialog, else the main window; with
// none, the brand picture "varomi" replaces the standard icon). It serves
// JVX_MessageBox as its presenter and the services as their message
// responder, so messages of the lower libraries look the same.

#include "app/Core/MessageBox.h"
#include "services/UserInteraction.h"

class MessageBoxWindow : public MessageBoxPresenter, public MessageResponder {
public:
    // The picture of a box without any parent window.
    static const char* const cDefaultIcon;

    bool present(const MessageBoxSpec& spec, int& result) override;
    int answer(const MessageBoxRequest& request) override;

    // The object name of a box of that kind ("JVX_MsgBoxOk", ...).
    static const char* objectName(MessageBoxSpec::Kind kind);
    // The caller's parent, else the open modal dialog, else the main window.
    static QWidget* findParent(QWidget* given);
};
