/*
 * Shows the vendor's logos in a grid with one of them large, and turns button presses into server
 * requests. A list request fills LogoRec, OnShowData copies a capped part of it into
 * mItemDataList, and the grid's callbacks read their cells from that copy by index. A tap puts a
 * logo's name into LogoImageName, and saving and deleting read the name back from that label, so
 * the label decides what the next action works on. The constructor only wires texts and buttons;
 * Init puts the logo in use on show and requests the list.
 */
#include "LogoDSMgr.h"

#include "ContentScrollMain.h"
#include "ImageEditorUtils.h"
#include "ResManager.h"
#include "catalogue/INDSMgr.h"
#include "core/Answer.h"
#include "core/Consts.h"
#include "core/MainProgram.h"
#include "core/MessageDlgs.h"
#include "core/RequestFrame.h"
#include "core/SolkMain.h"
#include "i18n/TextImporter.h"
#include "i18n/showlang.h"

using namespace Qt::Literals::StringLiterals;

namespace {

const QString Folder = u"logo/"_s;

// The Picture lives only for this call: it works out the source for the cached name, and the
// source is handed back by value.
QString pictureSource(const QString& name) {
    Picture picture;
    picture.showCached(Folder, name);
    return picture.source();
}

QString text(const char* id) {
    return TextImporter::GetLangTextbyId(QString::fromLatin1(id));
}

} // namespace

// The logo grid, five pictures to a line.
class LogoScrollMain : public ContentScrollMain {
public:
    // The callbacks keep the bare data pointer, so the LogoDSMgr has to exist for as long as the
    // grid may call them. Each one looks its row up at the time of the call and holds on to
    // nothing between calls.
    explicit LogoScrollMain(LogoDSMgr* data)
        : ContentScrollMain(
              data, LogoDSMgr::CellsPerLine, [data] { return data->TotalItemCount(); },
              [data](int index, QVariantMap& cell) {
                  const LogoInfo* row = data->GetItemDataByIndex(index);
                  // An index without a row is answered before anything is inserted, so the cell
                  // map stays as it was passed in.
                  if (!row)
                      return false;
                  // LogoScrollItem: a row without a picture name shows the placeholder.
                  cell.insert(u"imageName"_s, row->ImageName);
                  cell.insert(u"source"_s, row->ImageName.isEmpty()
                                               ? ResManager::Get().NoImage->source()
                                               : pictureSource(row->ImageName));
                  return true;
              },
              [data](int index) {
                  // The index may no longer have a row, for instance after onClearData; such a tap
                  // does nothing.
                  if (const LogoInfo* row = data->GetItemDataByIndex(index))
                      data->selectCached(row->ImageName);
              }) {}
};

// In the class mItemDataList is declared ahead of m_grid and so is built first: the list the
// grid's callbacks read already exists when the grid is created. Keep that order of declaration.
LogoDSMgr::LogoDSMgr() : m_grid(new LogoScrollMain(this)) {
    m_grid->list->setObjectName(u"grid"_s);
    TxtLoading->setShown(false);
    LogoImage->setSource(ResManager::Get().NoImage->source());
    auto& labels = changetext::Get();
    labels.registerLabel(TxtLoading, u"00353"_s);
    labels.registerLabel(m_TxtTitle, u"00820"_s);
    labels.registerButton(BtnSave, u"00821"_s);
    labels.registerButton(BtnCamera, u"00722"_s);
    labels.registerButton(BtnReadFile, u"00721"_s);
    labels.registerButton(BtnDelete, u"00454"_s);
    labels.registerButton(BtnQuit, u"00402"_s);
    BtnSave->addAction([this] { onbtnSaveClick(); });
    BtnCamera->addAction([this] { onCameraClick(); });
    BtnReadFile->addAction([this] { onbtnReadClick(); });
    BtnDelete->addAction([this] { onbtnDeleteClick(); });
    BtnQuit->addAction([this] { onbtnLogoQuitClick(); });
}

ScrollList* LogoDSMgr::grid() const {
    return m_grid->list;
}

QList<LogoInfo> LogoDSMgr::readLogos(const QString& answer) {
    const QJsonArray rows = Answer::array(answer, "logo");
    QList<LogoInfo> logos;
    logos.reserve(rows.size());
    // The id is the row's position in the answer, because the size is read before the append: the
    // first row gets 0, the third gets 2. A row that is not a JSON object turns into an empty
    // object and still takes its place in the list.
    for (const QJsonValue& row : rows) {
        const QJsonObject object = row.toObject();
        LogoInfo logo;
        logo.mId = static_cast<int>(logos.size());
        logo.ImageName = Answer::text(object.value(u"ImageName"_s));
        logo.VendorId = Answer::text(object.value(u"VendorID"_s));
        logos.append(logo);
    }
    return logos;
}

// The result points into mItemDataList, so it holds only until that list is next assigned or
// cleared. Use it at once and don't store it.
const LogoInfo* LogoDSMgr::GetItemDataByIndex(int index) const {
    if (index < 0 || index >= mItemDataList.size())
        return nullptr;
    return &mItemDataList[index];
}

// Opens on the logo in use, which the catalogue header shows; no row is selected.
void LogoDSMgr::Init() {
    MessageDlgs::instance().ShowLoadingText();
    Consts::wkMode = WorkStatus::Wk_SelectLogo;
    // The picture is taken over from the header and the name from Consts, so the large logo
    // appears without waiting for the list request below.
    LogoImage->setSource(INDSMgr::Get().LogoImage->source());
    LogoImageName->setText(Consts::CurrentLogoName);
    // With false the finished list leaves the large logo alone; a delete passes true to have it
    // replaced.
    getLogoShowData(false);
}

// Only the answer to the latest list request is shown: an earlier one may miss a change.
void LogoDSMgr::getLogoShowData(bool showImg) {
    // The callback keeps the number taken here. If m_listLoad is 4, a first call takes 5 and a
    // second one takes 6; when the answer to the first arrives, 5 no longer equals 6 and it is
    // dropped.
    const int load = ++m_listLoad;
    TxtLoading->setShown(true);
    RequestFrame::Get().requestThen(Routine::LogoDSMgr, u"getalllogo"_s, {}, this,
                                    [this, load, showImg](const FinishedRequest& request) {
                                        // This test stands before the loading text is hidden, so
                                        // that a dropped answer leaves the text up for the request
                                        // still under way.
                                        if (load != m_listLoad)
                                            return;
                                        TxtLoading->setShown(false);
                                        if (!MessageDlgs::NoAnyError(request))
                                            return;
                                        QList<LogoInfo> logos = readLogos(request.answer);
                                        if (logos.isEmpty()) {
                                            MessageDlgs::instance().showMessageDlg(text("00070"),
                                                                                   2);
                                            return;
                                        }
                                        // The local list is moved from here and must not be read
                                        // afterwards; the lines below use LogoRec.
                                        LogoRec = std::move(logos);
                                        OnShowData();
                                        // The name comes from the full list, so it may belong to a
                                        // row beyond those the grid shows. last() needs at least
                                        // one row, which the check for an empty list has ensured.
                                        if (showImg)
                                            showLarge(LogoRec.last().ImageName);
                                    });
}

void LogoDSMgr::OnShowData() {
    if (!MainProgram::Get().checkInternet())
        return;
    // With the limit of 500, a list of 620 logos gives the first 500 and a list of 12 gives all
    // 12. The rows must be in place before ShowData, since the grid's callbacks read this list.
    mItemDataList = LogoRec.mid(0, mTotalDataCount);
    m_grid->ShowData();
}

// LogoRec is kept, so OnShowData can fill the grid again without a new request.
void LogoDSMgr::onClearData() {
    mItemDataList.clear();
    m_grid->clearView();
}

// Name and picture change together, because saving and deleting act on the label's text. An empty
// name gives the placeholder and leaves nothing to save.
void LogoDSMgr::showLarge(const QString& name) {
    LogoImageName->setText(name);
    LogoImage->setSource(name.isEmpty() ? ResManager::Get().NoImage->source()
                                        : pictureSource(name));
}

void LogoDSMgr::selectCached(const QString& name) {
    // The cached file is actually decoded, not just looked for, so a missing or unreadable one
    // leaves the large logo and its name as they were.
    if (name.isEmpty() || ResManager::Get().loadImagebyName(Folder, name).isNull())
        return;
    showLarge(name);
    Consts::click_check = MouseClickCheck::ClickReset;
}

// The server keeps the choice for the next sign-in; a refused choice changes nothing here.
void LogoDSMgr::onbtnSaveClick() {
    const QString name = LogoImageName->text();
    if (name.isEmpty())
        return;
    const FinishedRequest done = RequestFrame::Get().request(
        Routine::LogoDSMgr, u"setuserlogo"_s, {{u"filename"_s, name}, {u"custid"_s, u"0000000"_s}});
    if (!MessageDlgs::NoAnyError(done))
        return;
    // Header, Consts and signal follow only once the server has accepted the choice.
    // CurrentLogoName is set before the signal, so a receiver that reads it finds the new name.
    INDSMgr::Get().LogoImage->showCached(Folder, name);
    Consts::CurrentLogoName = name;
    emit logoChosen(name);
    onbtnLogoQuitClick();
}

// Sends the name and reports success, but leaves CurrentLogoName and the header alone; only
// onbtnSaveClick changes the logo in use.
void LogoDSMgr::SaveLogoDB(const QString& spriteName) {
    const FinishedRequest done = RequestFrame::Get().request(Routine::LogoDSMgr, u"updatelogo"_s,
                                                             {{u"filename"_s, spriteName}});
    if (MessageDlgs::NoAnyError(done))
        MessageDlgs::instance().showMessageDlg(text("00072"), 1.5);
}

void LogoDSMgr::onbtnDeleteClick() {
    MessageDlgs::instance().showMessageDlgYesNo(
        LogoImageName->text() + u"\r\n"_s + text("00063"), [this] { toYesDeleteFunction(); },
        [this] { toNoFunction(); });
}

void LogoDSMgr::toYesDeleteFunction() {
    // The name is copied here and captured by value, because the label may show another logo by
    // the time the answer arrives. Everything the callback removes or compares must concern the
    // logo that was asked for.
    const QString name = LogoImageName->text();
    RequestFrame::Get().postThen(u"deletelogo"_s,
                                 {{u"vendor"_s, Consts::CurrentVendor},
                                  {u"custid"_s, Consts::CurrentCustomerid},
                                  {u"filename"_s, name},
                                  {u"api_token"_s, Consts::user_token}},
                                 this, [this, name](const FinishedRequest& request) {
                                     if (!MessageDlgs::NoAnyError(request))
                                         return;
                                     // Only the text 1, with surrounding white space ignored,
                                     // counts as done. Any other answer shows a message and leaves
                                     // the pictures and the cache untouched.
                                     if (request.answer.trimmed() != u"1"_s) {
                                         MessageDlgs::instance().showMessageDlg(text("00206"), 1.5);
                                         return;
                                     }
                                     ResManager& pictures = ResManager::Get();
                                     // The picture server is asked for the folder without its
                                     // slash, while the cache call below needs Folder with it.
                                     pictures.HttpDeleteImage(u"logo"_s, name);
                                     MessageDlgs::instance().showMessageDlg(text("00072"), 1.5);
                                     LogoImage->showResource(u"Images/NoImage"_s);
                                     pictures.deleteCacheFile(Folder, name);
                                     // The server leaves the vendor without a logo when it was the
                                     // one in use.
                                     if (name == Consts::CurrentLogoName) {
                                         // Cleared before the signal is sent, so that Consts and
                                         // the signal agree that no logo is in use.
                                         Consts::CurrentLogoName.clear();
                                         INDSMgr::Get().LogoImage->setSource(
                                             pictures.NoImage->source());
                                         emit logoChosen(QString());
                                     }
                                     getLogoShowData(true);
                                 });
}

void LogoDSMgr::onCameraClick() {
    ImageEditorUtils::Get().onCameraClick();
}

void LogoDSMgr::onbtnReadClick() {
    ImageEditorUtils::Get().open();
}

void LogoDSMgr::onbtnLogoQuitClick() {
    SolkMain::Get().onbtnLogoQuitClick();
}
