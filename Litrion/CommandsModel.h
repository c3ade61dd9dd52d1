#pragma once

#include <QAbstractListModel>

#include "CommandList.h"

// Shows the core's command list in a list view without copying its lines. The list's
// owner tells it of every change, as the list's observer.
class CommandsModel : public QAbstractListModel, public litrion::CommandListObserver {
    Q_OBJECT
public:
    explicit CommandsModel(const litrion::CommandList& list, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    // Rows [begin, end) are the pupil's moves on this task; the others are shown greyed,
    // with a tooltip that says why they are apart.
    void setRoute(int begin, int end);

signals:
    void selectedRowChanged(int row);

private:
    void linesAboutToChange() override;
    void linesChanged() override;
    void linesAboutToBeInserted(int first, int last) override;
    void linesInserted(int first, int last) override;
    void lineAboutToBeRemoved(int row) override;
    void lineRemoved(int row) override;
    void selectionChanged(int row) override;

    const litrion::CommandList& list_;
    int routeBegin_ = 0;
    int routeEnd_ = 0;
};
