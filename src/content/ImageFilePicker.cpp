/*
 * Browses one folder at a time and hands one picture path, or an empty text, to the callback given
 * to open. openFolder rebuilds the entries, onEntryClick enters a folder or sets m_chosen, and
 * both Select and Cancel finish in close, which answers the callback. m_folder outlives a closing,
 * so the next open starts there.
 */
#include "ImageFilePicker.h"

#include "i18n/showlang.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

using namespace Qt::Literals::StringLiterals;

const QStringList ImageFilePicker::Extensions = {u"jpg"_s, u"png"_s};

ImageFilePicker::ImageFilePicker() {
    auto& labels = changetext::Get();
    labels.registerLabel(m_TxtTitle, u"00730"_s);
    labels.registerLabel(m_TxtEmpty, u"00739"_s);
    labels.registerButton(BtnUp, u"00731"_s);
    labels.registerButton(BtnSelect, u"00457"_s);
    labels.registerButton(BtnCancel, u"00403"_s);
    BtnUp->addAction([this] { onUpClick(); });
    BtnSelect->addAction([this] { onSelectClick(); });
    BtnCancel->addAction([this] { onCancelClick(); });
    BtnSelect->setEnabled(false);
}

void ImageFilePicker::open(std::function<void(const QString&)> done) {
    m_done = std::move(done);
    m_chosen.clear();
    BtnSelect->setEnabled(false);
    emit chosenChanged();
    // On first use, or when the last folder is gone, starts in the system's pictures folder, or in
    // the home folder if that is missing too.
    if (m_folder.isEmpty() || !QFileInfo(m_folder).isDir()) {
        QString start = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
        if (!QFileInfo(start).isDir())
            start = QDir::homePath();
        openFolder(start);
    } else {
        openFolder(m_folder);
    }
    PnlFilePicker->show();
}

void ImageFilePicker::openFolder(const QString& folder) {
    QDir dir(folder);
    // A folder that does not exist leaves the current folder and its entries as they are.
    if (!dir.exists())
        return;
    m_folder = dir.absolutePath();
    m_entries.clear();
    const QFileInfoList folders =
        dir.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Readable, QDir::Name);
    for (const QFileInfo& info : folders)
        m_entries.append(QVariantMap{{u"name"_s, info.fileName()},
                                     {u"path"_s, info.absoluteFilePath()},
                                     {u"folder"_s, true}});
    const QFileInfoList files = dir.entryInfoList(QDir::Files | QDir::Readable, QDir::Name);
    for (const QFileInfo& info : files)
        if (Extensions.contains(info.suffix().toLower()))
            m_entries.append(QVariantMap{{u"name"_s, info.fileName()},
                                         {u"path"_s, info.absoluteFilePath()},
                                         {u"folder"_s, false}});
    m_TxtEmpty->setShown(m_entries.isEmpty());
    emit folderChanged();
}

void ImageFilePicker::onEntryClick(int index) {
    if (index < 0 || index >= m_entries.size())
        return;
    const QVariantMap entry = m_entries.at(index).toMap();
    if (entry.value(u"folder"_s).toBool()) {
        openFolder(entry.value(u"path"_s).toString());
        return;
    }
    m_chosen = entry.value(u"path"_s).toString();
    BtnSelect->setEnabled(true);
    emit chosenChanged();
}

void ImageFilePicker::onUpClick() {
    QDir dir(m_folder);
    // cdUp fails at the root, and the list then stays.
    if (dir.cdUp())
        openFolder(dir.absolutePath());
}

void ImageFilePicker::onSelectClick() {
    if (!m_chosen.isEmpty())
        close(m_chosen);
}

void ImageFilePicker::onCancelClick() {
    close({});
}

void ImageFilePicker::close(const QString& path) {
    PnlFilePicker->hide();
    // Taken out of m_done before it is called, so it runs at most once per open, and it may itself
    // call open again without its new callback being wiped.
    if (auto done = std::exchange(m_done, {}))
        done(path);
}
