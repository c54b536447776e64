#pragma once
// The receiving end of the filing plug-in's progress callback. The
// callback runs in the plug-in's worker thread: it stores the report in
// the progress window and makes the GUI thread show it through a queued
// signal. Open and timed reports create the receiver; close and update
// reports before that are dropped, as are unknown commands.

#include "filing/common/ElsterClientInterface.h"

#include <QObject>

class ElsterProgressReceiver : public QObject {
    Q_OBJECT
public:
    // The function registered with the plug-in.
    static void callback(eProgressCommand command, const char* text1, const char* text2, const char* text3,
                         const char* text4, const char* text5, const char* text6, const char* text7,
                         const char* text8, const char* text9, const char* text10, short value, short maximum);

signals:
    void triggerUpdate();

private:
    ElsterProgressReceiver();
    static ElsterProgressReceiver* instance(bool create);
};
