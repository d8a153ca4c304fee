/*
 * Runs the advertisement editor: a grid of pictures, the selected one shown large, and the stock
 * numbers tied to it. Init waits a moment, then selects the first advertisement; a tap in the grid
 * also selects through CallShowAdvGroup, which asks the server for the numbers.
 * Consts::CurrentAdvName holds the selection that tying, untying and deleting work on.
 * Consts::AdvRec is the shared list, and mItemDataList a copy of its first rows for the grid.
 * Answers and timers come later, so m_groupLoad and m_open number them and outdated ones are
 * dropped.
 */
#include "AdvDSMgr.h"

#include "ContentScrollMain.h"
#include "ImageEditorUtils.h"
#include "ResManager.h"
#include "catalogue/SelectTypeDSMgr.h"
#include "core/Answer.h"
#include "core/Consts.h"
#include "core/MainProgram.h"
#include "core/MessageDlgs.h"
#include "core/RequestFrame.h"
#include "core/Scheduler.h"
#include "core/SolkMain.h"
#include "i18n/TextImporter.h"
#include "i18n/showlang.h"

using namespace Qt::Literals::StringLiterals;

namespace {

const QString Folder = u"promote/"_s;

// A short-lived Picture works out the source for a name, so the grid cells and the large picture
// get theirs by the same lookup.
QString pictureSource(const QString& name) {
    Picture picture;
    picture.showCached(Folder, name);
    return picture.source();
}

} // namespace

// The advertisement grid, two pictures to a line.
class AdvScrollMain : public ContentScrollMain {
public:
    // The three functions give the row count, fill one cell and handle a tap. Each looks its row
    // up afresh by index, because a reload replaces the list behind the pointers.
    explicit AdvScrollMain(AdvDSMgr* data)
        : ContentScrollMain(
              data, 2, [data] { return data->TotalItemCount(); },
              [data](int index, QVariantMap& cell) {
                  const AdvInfo* row = data->GetItemDataByIndex(index);
                  if (!row)
                      return false;
                  // AdvScrollItem: a row without a picture name shows the placeholder.
                  const bool hasPicture = !row->ImageName.isEmpty();
                  cell.insert(u"imageName"_s, hasPicture ? row->ImageName : u"NoImage"_s);
                  cell.insert(u"number"_s, hasPicture ? row->Number : QString());
                  cell.insert(u"source"_s, hasPicture ? pictureSource(row->ImageName)
                                                      : ResManager::Get().NoImage->source());
                  return true;
              },
              [data](int index) {
                  const AdvInfo* row = data->GetItemDataByIndex(index);
                  // Only a picture the cache holds can be selected.
                  if (!row || row->ImageName.isEmpty() ||
                      ResManager::Get().loadImagebyName(Folder, row->ImageName).isNull())
                      return;
                  // The name is copied so that the calls below do not depend on row, which points
                  // into mItemDataList.
                  const QString name = row->ImageName;
                  data->AdvImage->setSource(pictureSource(name));
                  data->CallShowAdvGroup(name);
              }) {}
};

// The selected advertisement's stock numbers, one to a line; a tap takes one into the field.
class TAdvGroupScrollMain : public ContentScrollMain {
public:
    explicit TAdvGroupScrollMain(AdvDSMgr* data)
        : ContentScrollMain(
              data, 1, [data] { return data->TotalPartNoItemCount(); },
              [data](int index, QVariantMap& cell) {
                  const QString* number = data->GetPartNoItemDataByIndex(index);
                  if (!number)
                      return false;
                  cell.insert(u"number"_s, *number);
                  return true;
              },
              [data](int index) {
                  // The tap only fills the field; nothing is sent to the server until the add or
                  // subtract button is used.
                  if (const QString* number = data->GetPartNoItemDataByIndex(index))
                      data->StockNo->setText(*number);
              }) {}
};

AdvDSMgr::AdvDSMgr() : m_grid(new AdvScrollMain(this)), m_group(new TAdvGroupScrollMain(this)) {
    m_grid->list->setObjectName(u"grid"_s);
    m_group->list->setObjectName(u"group"_s);
    TxtLoading->setShown(false);
    // The placeholder stands in the large picture until an advertisement is selected.
    AdvImage->setSource(ResManager::Get().NoImage->source());
    auto& labels = changetext::Get();
    labels.registerLabel(TxtLoading, u"00353"_s);
    labels.registerLabel(m_TxtTitle, u"00321"_s);
    labels.registerLabel(m_TxtGroupTitle, u"00800"_s);
    labels.registerLabel(m_TxtStockNo, u"00801"_s);
    labels.registerButton(BtnAdd, u"00736"_s);
    labels.registerButton(BtnSub, u"00737"_s);
    labels.registerButton(BtnCamera, u"00722"_s);
    labels.registerButton(BtnReadFile, u"00721"_s);
    labels.registerButton(BtnDelete, u"00454"_s);
    labels.registerButton(BtnSearchStock, u"00802"_s);
    labels.registerButton(BtnExit, u"00402"_s);
    BtnAdd->addAction([this] { onbtnAddClick(); });
    BtnSub->addAction([this] { onbtnSubClick(); });
    BtnCamera->addAction([this] { onCameraClick(); });
    BtnReadFile->addAction([this] { onbtnReadClick(); });
    BtnDelete->addAction([this] { onbtnDeleteClick(); });
    BtnSearchStock->addAction([this] { ongetStockNoClick(); });
    BtnExit->addAction([this] { onbtnQuitClick(); });
}

ScrollList* AdvDSMgr::grid() const {
    return m_grid->list;
}

ScrollList* AdvDSMgr::group() const {
    return m_group->list;
}

// Each row of the answer gives one entry, in the same order, with blanks not filtered out. The key
// is "PartNo" here, unlike the pick list's "partno", and JSON keys are case-sensitive.
QStringList AdvDSMgr::readGroup(const QString& answer) {
    QStringList numbers;
    for (const QJsonValue& row : Answer::array(answer, "stock"))
        numbers.append(Answer::text(row.toObject().value(u"PartNo"_s)));
    return numbers;
}

// Gives null outside the rows copied for the grid; a pointer it returns holds only until
// mItemDataList is next replaced.
const AdvInfo* AdvDSMgr::GetItemDataByIndex(int index) const {
    if (index < 0 || index >= mItemDataList.size())
        return nullptr;
    return &mItemDataList[index];
}

const QString* AdvDSMgr::GetPartNoItemDataByIndex(int index) const {
    if (index < 0 || index >= TPartNoRec.size())
        return nullptr;
    return &TPartNoRec[index];
}

// Commands of this editor carry their own fields, then the vendor and the token.
void AdvDSMgr::post(const QString& command, const Form& form,
                    std::function<void(const FinishedRequest&)> done) {
    RequestFrame::Get().postThen(
        command, RequestFrame::withCommon(form, {CommonField::Vendor, CommonField::ApiToken}), this,
        std::move(done));
}

// The loading label shown here is hidden again by the delayed step in getAdvShowData.
void AdvDSMgr::Init() {
    Consts::wkMode = WorkStatus::Wk_AddAdvImage;
    MessageDlgs::instance().ShowLoadingText();
    TxtLoading->setShown(true);
    getAdvShowData();
}

// Only the latest opening goes on, and only while the editor is open.
void AdvDSMgr::getAdvShowData() {
    // If the editor is opened again within OpenDelay, m_open goes from 1 to 2, and the first
    // timer, still holding 1, stops.
    const int open = ++m_open;
    Scheduler::instance().after(OpenDelay, [this, open] {
        if (open != m_open || !SolkMain::Get().panelSetAdv->shown())
            return;
        TxtLoading->setShown(false);
        // An empty list has to leave here, because first() below needs at least one row.
        if (Consts::AdvRec.isEmpty()) {
            MessageDlgs::instance().showMessageDlg(TextImporter::GetLangTextbyId(u"00070"_s), 2);
            return;
        }
        const QString first = Consts::AdvRec.first().ImageName;
        showLarge(first);
        Consts::CurrentAdvName = first;
        OnShowData();
        CallShowAdvGroup(first);
    });
}

// An empty name means that nothing is selected and gives the placeholder.
void AdvDSMgr::showLarge(const QString& name) {
    AdvImage->setSource(name.isEmpty() ? ResManager::Get().NoImage->source() : pictureSource(name));
}

void AdvDSMgr::OnShowData() {
    // Without a connection the grid keeps the rows it has.
    if (!MainProgram::Get().checkInternet())
        return;
    // The banner in PromoteDSMgr shows advertisements only while this flag is set and the list has
    // rows.
    Consts::isPromoteloadFinished = true;
    mItemDataList = Consts::AdvRec.mid(0, mTotalDataCount);
    m_grid->ShowData();
}

// Brings the open editor up to date with Consts::AdvRec. The selection stays as it was, and its
// stock numbers are not asked for again.
void AdvDSMgr::onAdvertisementsLoaded() {
    if (!SolkMain::Get().panelSetAdv->shown())
        return;
    OnShowData();
    showLarge(Consts::CurrentAdvName);
}

// Only the grid's copy is emptied; Consts::AdvRec keeps its rows, so OnShowData can fill the grid
// again.
void AdvDSMgr::onClearData() {
    mItemDataList.clear();
    m_grid->clearView();
}

// Records the selection as well as loading its numbers. ShowAdvGroup alone loads them without
// changing the selection, which is what tie needs.
void AdvDSMgr::CallShowAdvGroup(const QString& ImgName) {
    Consts::CurrentAdvName = ImgName;
    ShowAdvGroup(ImgName);
}

// Only the answer for the latest selection is shown.
void AdvDSMgr::ShowAdvGroup(const QString& picture) {
    // Selecting one picture and then another gives loads 1 and 2; should the answer to 1 come
    // last, it no longer matches m_groupLoad and is ignored.
    const int load = ++m_groupLoad;
    post(u"showadvgroup"_s, {{u"advimg"_s, picture}}, [this, load](const FinishedRequest& request) {
        if (load != m_groupLoad || !MessageDlgs::NoAnyError(request))
            return;
        const QStringList numbers = readGroup(request.answer);
        // An advertisement without numbers clears both the field and the list, so those of the
        // previous selection do not stay on screen.
        if (numbers.isEmpty()) {
            StockNo->setText({});
            onClearPartNoData();
            return;
        }
        // The numbers and the field are updated in any case; only the redrawing of the list
        // depends on the connection.
        TPartNoRec = numbers;
        StockNo->setText(TPartNoRec.first());
        if (MainProgram::Get().checkInternet())
            m_group->ShowData();
    });
}

void AdvDSMgr::onClearPartNoData() {
    TPartNoRec.clear();
    m_group->clearView();
}

// Tying sends the selected advertisement, untying the empty name; either way the selected
// advertisement's numbers are read again.
void AdvDSMgr::tie(const QString& advimg) {
    // Marks a change whose numbers are still to be read again. The answer below clears the mark,
    // and so does a successful AdvSaveDB.
    isChangeStockNo = true;
    // Untying sends an empty advimg, so the name to read again is kept apart from the one sent.
    const QString picture = Consts::CurrentAdvName;
    post(u"updateadv"_s, {{u"advimg"_s, advimg}, {u"partno"_s, StockNo->text()}},
         [this, picture](const FinishedRequest& request) {
             if (!MessageDlgs::NoAnyError(request) || !isChangeStockNo)
                 return;
             ShowAdvGroup(picture);
             isChangeStockNo = false;
         });
}

void AdvDSMgr::onbtnAddClick() {
    tie(Consts::CurrentAdvName);
}

void AdvDSMgr::onbtnSubClick() {
    tie(QString());
}

// Registers a picture under its name; the image itself is not part of this request. The list is
// read again only once the server has accepted the name.
void AdvDSMgr::AdvSaveDB(const QString& spriteName) {
    post(u"saveadvdb"_s, {{u"filename"_s, spriteName}}, [this](const FinishedRequest& request) {
        if (!MessageDlgs::NoAnyError(request))
            return;
        // The list the picture editor read after the upload may have been answered before the
        // new picture was registered: it is read again now.
        ResManager::Get().LoadPromoteDataInBackground();
        isChangeStockNo = false;
        MessageDlgs::instance().showMessageDlg(TextImporter::GetLangTextbyId(u"00072"_s), 1.5);
    });
}

void AdvDSMgr::onbtnDeleteClick() {
    MessageDlgs::instance().showMessageDlgYesNo(
        TextImporter::GetLangTextbyId(u"00063"_s), [this] { toYesDeleteFunction(); },
        [this] { toNoFunction(); });
}

void AdvDSMgr::toYesDeleteFunction() {
    // The name is taken once and captured, so the answer cleans up the advertisement that was
    // asked for, even if the selection has moved since. Without a selection nothing is sent.
    const QString name = Consts::CurrentAdvName;
    if (name.isEmpty())
        return;
    RequestFrame::Get().postThen(u"deleteadv"_s,
                                 {{u"filename"_s, name},
                                  {u"vendor"_s, Consts::CurrentVendor},
                                  {u"api_token"_s, Consts::user_token}},
                                 this, [this, name](const FinishedRequest& request) {
                                     // A refused deletion ends here, leaving the picture, the
                                     // cache and the list untouched.
                                     if (!MessageDlgs::NoAnyError(request))
                                         return;
                                     ResManager& pictures = ResManager::Get();
                                     pictures.HttpDeleteImage(u"promote"_s, name);
                                     MessageDlgs::instance().showMessageDlg(
                                         TextImporter::GetLangTextbyId(u"00072"_s), 1.5);
                                     // The large picture goes back to the placeholder before the
                                     // cached file of the deleted one is removed.
                                     AdvImage->setSource(pictures.NoImage->source());
                                     pictures.deleteCacheFile(Folder, name);
                                     onClearPartNoData();
                                     StockNo->setText({});
                                     forget(name);
                                     pictures.DowloadPromoteData();
                                 });
}

// The deleted advertisement leaves the list at once: a reload that finds no advertisement
// keeps the rows it had.
void AdvDSMgr::forget(const QString& name) {
    // Every row with this name goes, duplicates included.
    Consts::AdvRec.removeIf([&name](const AdvInfo& row) { return row.ImageName == name; });
    // Lowering the flag makes the banner in PromoteDSMgr hide its picture at its next idle step.
    if (Consts::AdvRec.isEmpty())
        Consts::isPromoteloadFinished = false;
    mItemDataList = Consts::AdvRec.mid(0, mTotalDataCount);
    // Drawn without the connection check of OnShowData, so the deleted row leaves the grid in any
    // case.
    m_grid->ShowData();
}

void AdvDSMgr::ongetStockNoClick() {
    // The purpose must be set before GetTypeClick reads it: StockNumber with "partno" sends the
    // command "getstockpartno" and allows the longer list of 20000 rows.
    Consts::wkProductType = ProductTypeCheck::StockNumber;
    SolkMain::Get().PanelSelectType->show();
    SelectTypeDSMgr::Get().GetTypeClick(u"partno"_s);
}

// Takes over the text the pick list left behind, which is empty when the pick was cancelled.
void AdvDSMgr::onsaveSelectpartno() {
    StockNo->setText(Consts::ResultTypeStr);
}

void AdvDSMgr::onCameraClick() {
    ImageEditorUtils::Get().onCameraClick();
}

void AdvDSMgr::onbtnReadClick() {
    ImageEditorUtils::Get().open();
}

// Leaving the editor tells the other devices to read the advertisements again.
void AdvDSMgr::onbtnQuitClick() {
    SolkMain::Get().onbtnAdvQuitClick();
}
