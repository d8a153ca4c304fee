/*
 * A list model that stores only the number of rows and asks the controller's providers for a row's
 * content when the view needs it. The controller must therefore call refresh or refreshRow when
 * its data changes under an unchanged count.
 */
#include "ScrollList.h"

using namespace Qt::Literals::StringLiterals;

ScrollList::ScrollList(QObject* parent) : QAbstractListModel(parent) {}

void ScrollList::setCount(int count) {
    count = std::max(0, count);
    if (count == m_count)
        return;
    if (count > m_count) {
        // Both ends are inclusive: growing from 5 to 8 announces rows 5 to 7. The count has to
        // change between the begin and end calls.
        beginInsertRows({}, m_count, count - 1);
        m_count = count;
        endInsertRows();
    } else {
        beginRemoveRows({}, count, m_count - 1);
        m_count = count;
        endRemoveRows();
    }
    emit countChanged();
}

void ScrollList::reset(int count) {
    beginResetModel();
    m_count = std::max(0, count);
    endResetModel();
    // Sent even if the count is the same, since the content is new.
    emit countChanged();
    emit scrollRequested(0);
}

void ScrollList::refresh() {
    if (m_count > 0)
        emit dataChanged(index(0), index(m_count - 1));
}

void ScrollList::refreshRow(int row) {
    if (row >= 0 && row < m_count)
        emit dataChanged(index(row), index(row));
}

void ScrollList::setShown(bool shown) {
    if (shown == m_shown)
        return;
    m_shown = shown;
    emit shownChanged();
}

int ScrollList::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_count;
}

QVariant ScrollList::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    if (role == DesignRole)
        return m_designs ? m_designs(index.row()) : u"row"_s;
    if (role == RowRole)
        return m_rows ? m_rows(index.row()) : QVariantMap();
    return {};
}

QHash<int, QByteArray> ScrollList::roleNames() const {
    return {{DesignRole, "design"}, {RowRole, "row"}};
}
