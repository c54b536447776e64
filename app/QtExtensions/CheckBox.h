#pragma once
// A check box whose text is a word-wrapping rich-text label beside the
// indicator, so that long captions break into lines and may carry marks.
// The label lets the mouse through: a click on the text toggles the box.

#include <QCheckBox>

class QLabel;

class CheckBox : public QCheckBox {
    Q_OBJECT
public:
    explicit CheckBox(QWidget* parent);

    // The button's text and the label's.
    void setText(const QString& text);
    QLabel* textLabel() const { return m_pLabel; }

protected:
    // The indicator only; the label draws the text.
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void placeLabel();

    QLabel* m_pLabel;
};
