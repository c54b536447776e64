#pragma once
// The program's translator: Qt's own German texts from a translation file,
// with the file dialog's "Files of type:" label read as "Typ:".

#include <QTranslator>

class JVXTranslator : public QTranslator {
    Q_OBJECT

public:
    explicit JVXTranslator(QObject* parent = nullptr) : QTranslator(parent) {}

    QString translate(const char* context, const char* sourceText, const char* disambiguation = nullptr,
                      int n = -1) const override;
    // Also without a file the translator has a text of its own.
    bool isEmpty() const override { return false; }
};
