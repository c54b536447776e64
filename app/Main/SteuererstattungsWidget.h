#pragma once
// The computed refund or back payment in the status bar: it watches the
// data-model node "/.System.Program.OnlineInfo.Result" and, each time the
// node turns clean after a computation, shows the amount without sign, in
// the refund colour with the positive label for a refund (an amount of 0
// or less), in the payment colour with the negative label for a back
// payment. While the node is dirty the old text stays, grey and italic.
// A click on it opens the online information (command "ViewOnlineInfo").

#include "datamodel/model/DMNodeObserver.h"

#include <QColor>
#include <QFont>
#include <QPalette>
#include <QWidget>

#include <memory>
#include <vector>

class ClickEmitter;
class QHBoxLayout;
class QLabel;

class SteuererstattungsWidget : public QWidget, public DMSingleNodeObserverAdapter {
    Q_OBJECT

public:
    explicit SteuererstattungsWidget(QWidget* parent);
    ~SteuererstattungsWidget() override;

    void notifyDirty(Node* node) override;
    void notifyClean(Node* node) override;

    QLabel* textLabel() const { return m_textLabel; }
    QLabel* valueLabel() const { return m_valueLabel; }

public slots:
    void onStatusbarResultClicked();

private:
    void initTexts();
    void initColors();
    void initFonts();
    void initWidget();
    // A label in the layout whose left click opens the online information.
    QLabel* addClickableLabel(QWidget* parent, QHBoxLayout* layout, const char* name, const char* helpKey);

    QWidget* m_background = nullptr;
    QColor m_refundColor;
    QColor m_paymentColor;
    QPalette m_dirtyPalette;
    QFont m_dirtyValueFont;
    QFont m_dirtyLabelFont;
    QFont m_valueFont;
    QFont m_labelFont;
    QLabel* m_textLabel = nullptr;
    QLabel* m_valueLabel = nullptr;
    QString m_positiveText;
    QString m_negativeText;
    std::vector<std::unique_ptr<ClickEmitter>> m_clickEmitters;
};
