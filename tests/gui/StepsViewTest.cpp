/*
 * Checks that StepsView copes with a model holding INT_MAX rows: keys sent straight to the view
 * move the current row and scroll to both ends, while painting asks the model for only a few dozen
 * rows.
 */
#include <gtest/gtest.h>

#include <QAbstractListModel>
#include <QApplication>
#include <QKeyEvent>
#include <QScrollBar>
#include <climits>

#include "StepsView.h"

namespace {

// As many rows as a view can be given, counting the ones it asks for.
class EndlessRows : public QAbstractListModel {
public:
    // Only the root has rows; a valid parent gets none, keeping the model a flat list.
    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : INT_MAX; }
    QVariant data(const QModelIndex& index, int role) const override
    {
        // Mutable because data is const; every call counts, whatever the role.
        ++asked;
        // Rows read one-based, so row 0 reads "1", as the accessible description check expects.
        return role == Qt::DisplayRole || role == Qt::AccessibleTextRole ? QVariant(QString::number(index.row() + 1)) : QVariant();
    }
    mutable int asked = 0;
};

void press(StepsView& view, Qt::Key key)
{
    QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(&view, &event);
}

TEST(StepsViewTest, TheMostRowsAViewCanHaveOpenAndScrollAskingOnlyForTheRowsInSight)
{
    EndlessRows rows;
    StepsView view(rows);
    view.resize(300, 200);
    view.show();
    // Painting makes the view ask for the rows in sight.
    view.grab();
    EXPECT_GT(rows.asked, 0);
    EXPECT_LT(rows.asked, 40);
    EXPECT_EQ(view.currentRow(), -1);

    press(view, Qt::Key_Down);
    EXPECT_EQ(view.currentRow(), 0);
    EXPECT_EQ(view.accessibleDescription(), QStringLiteral("1"));
    press(view, Qt::Key_End);
    // Rows count from 0, so the last is INT_MAX - 1.
    EXPECT_EQ(view.currentRow(), INT_MAX - 1);
    EXPECT_EQ(view.verticalScrollBar()->value(), view.verticalScrollBar()->maximum());
    EXPECT_GT(view.firstRowInSight(), INT_MAX - 40);
    press(view, Qt::Key_PageDown);
    EXPECT_EQ(view.currentRow(), INT_MAX - 1) << "no row past the last one";
    press(view, Qt::Key_Home);
    EXPECT_EQ(view.currentRow(), 0);
    EXPECT_EQ(view.firstRowInSight(), 0);
    press(view, Qt::Key_PageUp);
    EXPECT_EQ(view.currentRow(), 0);

    // Reset so the count covers only the repaint at the top.
    rows.asked = 0;
    view.grab();
    EXPECT_LT(rows.asked, 40);
}

} // namespace
