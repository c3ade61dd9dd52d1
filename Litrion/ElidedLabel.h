#pragma once

#include <QLabel>

// A one-line plain-text label that cuts a text too long for it with "…" and then
// shows the whole text as its tooltip; text() and screen readers keep the whole text,
// up to a few thousand characters (the rest is cut with "…" too).
class ElidedLabel : public QLabel {
    Q_OBJECT
public:
    explicit ElidedLabel(QWidget* parent = nullptr);

    void setText(const QString& text);
    // What the label shows at its present width.
    virtual QString shownText() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void updateToolTip();
};
