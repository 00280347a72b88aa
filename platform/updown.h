#pragma once
// An up-down control: two arrow buttons beside a text box (its buddy) that
// step the whole number in the box by one within [Min, Max] and write it
// back into the box, whose change handling then runs as for typing.
// From a text that is no number, or a number outside the range, the up arrow
// goes to Min and the down arrow to Max when the number lies beyond them.

#include <QWidget>

class QLineEdit;
class QToolButton;

class UpDown : public QWidget {
    Q_OBJECT
public:
    explicit UpDown(QWidget* parent = nullptr);

    void setBuddy(QLineEdit* buddy) { buddy_ = buddy; }
    void setRange(int min, int max);
    int Min() const { return min_; }
    int Max() const { return max_; }

    void stepUp();
    void stepDown();

    QToolButton* upButton() const { return up_; }
    QToolButton* downButton() const { return down_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void write(int value);

    QLineEdit* buddy_ = nullptr;
    QToolButton* up_;
    QToolButton* down_;
    int min_ = 0;
    int max_ = 100;
};
