#pragma once

#include "core/Registry.h"
#include "ui/Controls.h"

#include <QObject>
#include <QStringList>
#include <QVariantList>
#include <functional>

// A file picker for pictures: one folder at a time, its sub-folders first, then its ".jpg" and
// ".png" files.
class ImageFilePicker : public QObject {
    Q_OBJECT
    SOLK_SHARED_INSTANCE(ImageFilePicker)
    SOLK_CONTROL(Panel, PnlFilePicker)
    SOLK_CONTROL(Label, m_TxtTitle)
    SOLK_CONTROL(Label, m_TxtEmpty)
    SOLK_CONTROL(Button, BtnUp)
    SOLK_CONTROL(Button, BtnSelect)
    SOLK_CONTROL(Button, BtnCancel)
    Q_PROPERTY(QString folder READ folder NOTIFY folderChanged)
    Q_PROPERTY(QVariantList entries READ entries NOTIFY folderChanged)
    Q_PROPERTY(QString chosen READ chosen NOTIFY chosenChanged)
public:
    static const QStringList Extensions;

    ImageFilePicker();

    // Opens the picker; `done` gets the chosen file's path, or the empty text when none was.
    void open(std::function<void(const QString& path)> done);
    bool isOpen() const { return PnlFilePicker->shown(); }

    QString folder() const { return m_folder; }
    QVariantList entries() const { return m_entries; }
    QString chosen() const { return m_chosen; }

    Q_INVOKABLE void openFolder(const QString& folder);
    // A tap on an entry: a folder opens, a file is chosen.
    Q_INVOKABLE void onEntryClick(int index);
    void onUpClick();
    void onSelectClick();
    void onCancelClick();

signals:
    void folderChanged();
    void chosenChanged();

private:
    void close(const QString& path);
    QString m_folder;
    QVariantList m_entries;
    QString m_chosen;
    std::function<void(const QString&)> m_done;
};
