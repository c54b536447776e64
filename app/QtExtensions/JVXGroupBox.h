#pragma once
// A group box whose title is also drawn by a rich-text label, so that a
// title may carry bold or coloured parts. The label is a sibling of the
// box in the box's parent widget: it follows the box when the box moves,
// shows and hides with it and is deleted with it. The box's own title
// holds the plain text, widened for bold parts, so that the frame leaves
// room for the label.

#include <QGroupBox>
#include <QLabel>
#include <QPointer>

class JVXGroupBox : public QGroupBox {
    Q_OBJECT
public:
    explicit JVXGroupBox(QWidget* parent);
    ~JVXGroupBox() override;

    // The box gets the title without tags, padded with one 'i' for every
    // two characters of a bold part; the label the full rich text.
    virtual void setTitle(const QString& title);
    void setVisible(bool visible) override;

    // The box's title for a rich title: tags removed and, when the title
    // holds "<B>" (any case), (position of "</B>" - position of "<B>" - 3)
    // / 2 characters 'i' added (the end counts when "</B>" is missing).
    static QString plainTitle(const QString& title);
    // The label of a rich title; null while the title had no tags.
    QLabel* titleLabel() const { return m_pTitleLabel; }

protected:
    bool event(QEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // The label, made with the first rich title.
    QLabel* ensureTitleLabel();
    // Puts the label where the box draws its title.
    void placeTitleLabel();

    QPointer<QLabel> m_pTitleLabel;
};
