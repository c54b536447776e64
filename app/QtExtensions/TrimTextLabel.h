#pragma once
// A one-line label that shortens its text with "..." to its width. The full
// text shows uncut only when it and "..." fit together, so a label does not
// flicker between the two forms at the edge; a label narrower than "..."
// keeps what it shows.

#include <QLabel>
#include <QString>

class TrimTextLabel : public QLabel {
public:
    explicit TrimTextLabel(QWidget* parent);
    ~TrimTextLabel() override = default;

    // Hides QLabel::setText: keeps the full text and shows what fits.
    virtual void setText(const QString& text);
    const QString& fullText() const { return m_fullText; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void trim();

    QString m_fullText;
};
