#pragma once

#include <QAbstractListModel>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <functional>

// The recycled scroll list: asks its controller for the row at an index, names the row design
// each row uses, keeps the position when the count changes and reports the user's drags.
class ScrollList : public QAbstractListModel {
    Q_OBJECT
    QML_NAMED_ELEMENT(ScrollListControl)
    QML_UNCREATABLE("owned by a controller")
    Q_PROPERTY(int count READ count NOTIFY countChanged)
    Q_PROPERTY(bool shown READ shown WRITE setShown NOTIFY shownChanged)
public:
    enum Roles { DesignRole = Qt::UserRole + 1, RowRole };
    using RowProvider = std::function<QVariantMap(int index)>;
    using DesignProvider = std::function<QString(int index)>;

    explicit ScrollList(QObject* parent = nullptr);

    void setRowProvider(RowProvider provider) { m_rows = std::move(provider); }
    void setDesignProvider(DesignProvider provider) { m_designs = std::move(provider); }

    int count() const { return m_count; }
    // Grows or shrinks at the end, so the rows already shown stay where they are.
    void setCount(int count);
    // New content: the list starts again from its first row.
    void reset(int count);
    // Asks again for the rows (all, or one).
    void refresh();
    void refreshRow(int index);
    void scrollTo(int index) { emit scrollRequested(index); }

    bool shown() const { return m_shown; }
    void setShown(bool shown);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // User actions, called by the screen.
    Q_INVOKABLE void dragBegin() { emit dragBegan(); }
    // `pull` is how far the list is pulled past its last row, in pixels.
    Q_INVOKABLE void dragging(double pull) { emit dragged(pull); }
    Q_INVOKABLE void dragEnd() { emit dragEnded(); }
    Q_INVOKABLE void activate(int index, const QString& action = QString()) {
        emit rowActivated(index, action);
    }

signals:
    void countChanged();
    void shownChanged();
    void scrollRequested(int index);
    void dragBegan();
    void dragged(double pull);
    void dragEnded();
    void rowActivated(int index, const QString& action);

private:
    int m_count = 0;
    bool m_shown = true;
    RowProvider m_rows;
    DesignProvider m_designs;
};
