/*
 * Fills a picture grid and a name list from server answers and sends the user's changes back. A
 * list answer goes through readBands into BandRec, OnShowData copies the part to display into
 * mItemDataList, and select picks a picture, which in turn requests its names into TPartNoRec. The
 * two scroll classes read those lists through callbacks and pass clicks back. Adding, removing and
 * deleting act on Consts::CurrentBandName, so a picture has to be chosen first. Changes are not
 * made in the local lists: after the server accepts one, the list concerned is read again.
 */
#include "BandDSMgr.h"

#include <algorithm>

#include "ContentScrollMain.h"
#include "ImageEditorUtils.h"
#include "ResManager.h"
#include "catalogue/SelectTypeDSMgr.h"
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

// Keeps its trailing slash because the picture provider splits an address just after the first
// slash and treats that part as the folder.
const QString Folder = u"band/"_s;

// Gets the address by letting a throwaway Picture resolve it, so a grid cell and the large picture
// use the same source for the same name.
QString pictureSource(const QString& name) {
    Picture picture;
    picture.showCached(Folder, name);
    return picture.source();
}

} // namespace

// The brand grid, three pictures to a line.
class BandScrollMain : public ContentScrollMain {
public:
    // The base class gets the row count, a function that fills a cell and a function for a click.
    // The fill function answers false for an index without a row.
    explicit BandScrollMain(BandDSMgr* data)
        : ContentScrollMain(
              data, 3, [data] { return data->TotalItemCount(); },
              [data](int index, QVariantMap& cell) {
                  const BandInfo* row = data->GetItemDataByIndex(index);
                  if (!row)
                      return false;
                  // BandScrollItem: a row without a picture name shows the placeholder.
                  const bool hasPicture = !row->ImageName.isEmpty();
                  cell.insert(u"imageName"_s, row->ImageName);
                  // The brand text is blanked together with the picture, even if the row carries a
                  // brand.
                  cell.insert(u"band"_s, hasPicture ? row->Band : QString());
                  cell.insert(u"source"_s, hasPicture ? pictureSource(row->ImageName)
                                                      : ResManager::Get().NoImage->source());
                  return true;
              },
              [data](int index) {
                  const BandInfo* row = data->GetItemDataByIndex(index);
                  if (!row)
                      return;
                  data->BandImage->setSource(row->ImageName.isEmpty()
                                                 ? ResManager::Get().NoImage->source()
                                                 : pictureSource(row->ImageName));
                  // The click leaves the brand field alone; the answer to this request fills it
                  // with the first name of the group.
                  data->CallShowBandGroup(row->ImageName);
              }) {}
};

// The selected picture's brand names, one to a line.
class TBandGroupScrollMain : public ContentScrollMain {
public:
    explicit TBandGroupScrollMain(BandDSMgr* data)
        : ContentScrollMain(
              data, 1, [data] { return data->TotalPartNoItemCount(); },
              [data](int index, QVariantMap& cell) {
                  const QString* name = data->GetPartNoItemDataByIndex(index);
                  if (!name)
                      return false;
                  cell.insert(u"band"_s, *name);
                  return true;
              },
              [data](int index) {
                  // The clicked name lands in the input field, which is where onbtnAddClick and
                  // onbtnSubClick take the name they send.
                  if (const QString* name = data->GetPartNoItemDataByIndex(index))
                      data->BandName->setText(*name);
                  Consts::click_check = MouseClickCheck::ClickReset;
              }) {}
};

// Both lists receive `this` during construction. Their callbacks use the data lists and controls,
// which are declared before m_grid and m_group and therefore already exist.
BandDSMgr::BandDSMgr() : m_grid(new BandScrollMain(this)), m_group(new TBandGroupScrollMain(this)) {
    m_grid->list->setObjectName(u"grid"_s);
    m_group->list->setObjectName(u"group"_s);
    TxtLoading->setShown(false);
    BandImage->setSource(ResManager::Get().NoImage->source());
    auto& labels = changetext::Get();
    labels.registerLabel(TxtLoading, u"00353"_s);
    labels.registerLabel(m_TxtTitle, u"00322"_s);
    labels.registerLabel(m_TxtGroupTitle, u"00735"_s);
    labels.registerLabel(m_TxtBandName, u"00411"_s);
    labels.registerButton(BtnAdd, u"00736"_s);
    labels.registerButton(BtnSub, u"00737"_s);
    labels.registerButton(BtnCamera, u"00722"_s);
    labels.registerButton(BtnReadFile, u"00721"_s);
    labels.registerButton(BtnDelete, u"00454"_s);
    labels.registerButton(BtnSearchBand, u"00738"_s);
    labels.registerButton(BtnQuit, u"00402"_s);
    BtnAdd->addAction([this] { onbtnAddClick(); });
    BtnSub->addAction([this] { onbtnSubClick(); });
    BtnCamera->addAction([this] { onCameraClick(); });
    BtnReadFile->addAction([this] { onbtnReadClick(); });
    BtnDelete->addAction([this] { onbtnDeleteClick(); });
    BtnSearchBand->addAction([this] { onbtnBandClick(); });
    BtnQuit->addAction([this] { onbtnBandQuitClick(); });
}

ScrollList* BandDSMgr::grid() const {
    return m_grid->list;
}

ScrollList* BandDSMgr::group() const {
    return m_group->list;
}

QList<BandInfo> BandDSMgr::readBands(const QString& answer) {
    const QJsonArray rows = Answer::array(answer, "band");
    QList<BandInfo> bands;
    bands.reserve(rows.size());
    for (const QJsonValue& row : rows) {
        const QJsonObject object = row.toObject();
        BandInfo band;
        // The id is the row's position in the answer, taken before the append: three rows get 0, 1
        // and 2. It is not a server key and can change with the next read.
        band.mId = static_cast<int>(bands.size());
        band.ImageName = Answer::text(object.value(u"ImageName"_s));
        band.Band = Answer::text(object.value(u"band"_s));
        band.VendorId = Answer::text(object.value(u"VendorID"_s));
        bands.append(band);
    }
    return bands;
}

QStringList BandDSMgr::readGroup(const QString& answer) {
    QStringList names;
    for (const QJsonValue& row : Answer::array(answer, "band"))
        names.append(Answer::text(row.toObject().value(u"band"_s)));
    return names;
}

// The pointer leads into mItemDataList, so it must not be kept past the next OnShowData or
// onClearData. An index outside the list gives null.
const BandInfo* BandDSMgr::GetItemDataByIndex(int index) const {
    if (index < 0 || index >= mItemDataList.size())
        return nullptr;
    return &mItemDataList[index];
}

const QString* BandDSMgr::GetPartNoItemDataByIndex(int index) const {
    if (index < 0 || index >= TPartNoRec.size())
        return nullptr;
    return &TPartNoRec[index];
}

// Commands of this editor carry their own fields, then the vendor and the token.
void BandDSMgr::post(const QString& command, const Form& form,
                     std::function<void(const FinishedRequest&)> done) {
    RequestFrame::Get().postThen(
        command, RequestFrame::withCommon(form, {CommonField::Vendor, CommonField::ApiToken}), this,
        std::move(done));
}

void BandDSMgr::Init() {
    Consts::wkMode = WorkStatus::Wk_SelectBand;
    getBandShowData();
}

// Only the answer to the latest list request is shown: an earlier one may miss a change. The
// picture `selected` is chosen when it is in the list, otherwise the first.
void BandDSMgr::getBandShowData(const QString& selected) {
    // Each request remembers its own number. If requests 1 and 2 are both under way, answer 1
    // finds m_listLoad at 2 and is dropped, leaving the loading label on for answer 2.
    const int load = ++m_listLoad;
    TxtLoading->setShown(true);
    post(u"getallband"_s, {}, [this, load, selected](const FinishedRequest& request) {
        if (load != m_listLoad)
            return;
        if (!MessageDlgs::NoAnyError(request)) {
            TxtLoading->setShown(false);
            return;
        }
        QList<BandInfo> bands = readBands(request.answer);
        // Leaving here on an empty list also protects select, which falls back to BandRec.first()
        // and needs at least one row.
        if (bands.isEmpty()) {
            MessageDlgs::instance().showMessageDlg(TextImporter::GetLangTextbyId(u"00070"_s), 2);
            TxtLoading->setShown(false);
            return;
        }
        // BandRec has to be replaced before the next two calls: OnShowData copies from it and
        // select searches it.
        BandRec = std::move(bands);
        OnShowData();
        select(selected);
        TxtLoading->setShown(false);
    });
}

void BandDSMgr::OnShowData() {
    if (!MainProgram::Get().checkInternet())
        return;
    TxtLoading->setShown(false);
    // The grid gets at most mTotalDataCount rows: of 620 bands the first 500, of 40 all 40.
    // BandRec keeps the full list, so select can still choose a picture beyond the grid's end.
    mItemDataList = BandRec.mid(0, mTotalDataCount);
    m_grid->ShowData();
}

// BandRec is kept, so OnShowData can fill the grid again without a new request.
void BandDSMgr::onClearData() {
    mItemDataList.clear();
    m_grid->clearView();
}

void BandDSMgr::select(const QString& picture) {
    const auto found = std::find_if(BandRec.cbegin(), BandRec.cend(), [&](const BandInfo& band) {
        // Rows may have an empty picture name, so an empty request must not match one of them; it
        // falls through to the first row instead.
        return !picture.isEmpty() && band.ImageName == picture;
    });
    const BandInfo& chosen = found != BandRec.cend() ? *found : BandRec.first();
    Consts::CurrentBandName = chosen.ImageName;
    // Shows the row's own brand at once; the group answer later replaces it with the group's first
    // name.
    BandName->setText(chosen.Band);
    BandImage->setSource(chosen.ImageName.isEmpty() ? ResManager::Get().NoImage->source()
                                                    : pictureSource(chosen.ImageName));
    CallShowBandGroup(chosen.ImageName);
}

void BandDSMgr::CallShowBandGroup(const QString& ImgName) {
    // Despite its name this holds the picture's file name, which the add and delete commands send
    // later.
    Consts::CurrentBandName = ImgName;
    ShowBandGroup(ImgName);
}

// Only the latest picture's names are shown: an earlier answer coming late would overwrite them
// and the brand name being typed.
void BandDSMgr::ShowBandGroup(const QString& picture) {
    const int load = ++m_groupLoad;
    ++m_groupLoadsRunning;
    post(u"showbandgroup"_s, {{u"bandimg"_s, picture}},
         [this, load](const FinishedRequest& request) {
             // Counted down before the checks below, since a stale or failed answer also ends a
             // request. With two requests running the count goes 2, 1, 0; after an early return it
             // would stay above zero and groupLoading would never turn false.
             --m_groupLoadsRunning;
             if (load != m_groupLoad || !MessageDlgs::NoAnyError(request))
                 return;
             const QStringList names = readGroup(request.answer);
             if (names.isEmpty()) {
                 BandName->setText({});
                 onClearPartNoData();
                 return;
             }
             // The names and the field are updated even when the connection check fails; just the
             // redraw of the list is skipped.
             TPartNoRec = names;
             BandName->setText(TPartNoRec.first());
             if (MainProgram::Get().checkInternet())
                 m_group->ShowData();
         });
}

void BandDSMgr::onClearPartNoData() {
    TPartNoRec.clear();
    m_group->clearView();
}

void BandDSMgr::onbtnAddClick() {
    isChangeBand = true;
    const QString picture = Consts::CurrentBandName;
    post(u"updateband"_s, {{u"bandimg"_s, picture}, {u"band"_s, BandName->text()}},
         [this, picture](const FinishedRequest& request) {
             if (!MessageDlgs::NoAnyError(request) || !isChangeBand)
                 return;
             // Reading the group again brings the new name into the list and sets the field to the
             // group's first name.
             ShowBandGroup(picture);
             isChangeBand = false;
         });
}

// Untying sends the empty picture name; the selected picture's group is reloaded.
void BandDSMgr::onbtnSubClick() {
    isChangeBand = true;
    const QString picture = Consts::CurrentBandName;
    post(u"updateband"_s, {{u"bandimg"_s, QString()}, {u"band"_s, BandName->text()}},
         [this, picture](const FinishedRequest& request) {
             if (!MessageDlgs::NoAnyError(request) || !isChangeBand)
                 return;
             ShowBandGroup(picture);
             isChangeBand = false;
         });
}

// The name must equal the ImageName the server lists for the new picture; otherwise select falls
// back to the first row.
void BandDSMgr::SaveBandDB(const QString& spriteName) {
    post(u"savebanddb"_s, {{u"filename"_s, spriteName}},
         [this, spriteName](const FinishedRequest& request) {
             if (!MessageDlgs::NoAnyError(request))
                 return;
             // The list the editor's close asked for may have been read before the new picture was
             // registered: it is read again now, with the new picture chosen.
             getBandShowData(spriteName);
             isChangeBand = false;
             MessageDlgs::instance().showMessageDlg(TextImporter::GetLangTextbyId(u"00072"_s), 1.5);
         });
}

// Nothing is sent until the user agrees, and the picture's name is read at that moment, not when
// the question opens.
void BandDSMgr::onbtnDeleteClick() {
    MessageDlgs::instance().showMessageDlgYesNo(
        TextImporter::GetLangTextbyId(u"00063"_s), [this] { toYesDeleteFunction(); },
        [this] { toNoFunction(); });
}

void BandDSMgr::toYesDeleteFunction() {
    // Copied so that the answer cleans up the picture that was deleted, even if another one has
    // been selected meanwhile.
    const QString name = Consts::CurrentBandName;
    // Does not go through post(), which would put the vendor after the file name; here it comes
    // first.
    RequestFrame::Get().postThen(u"deleteband"_s,
                                 {{u"vendor"_s, Consts::CurrentVendor},
                                  {u"filename"_s, name},
                                  {u"api_token"_s, Consts::user_token}},
                                 this, [this, name](const FinishedRequest& request) {
                                     if (!MessageDlgs::NoAnyError(request))
                                         return;
                                     ResManager& pictures = ResManager::Get();
                                     pictures.HttpDeleteImage(u"band"_s, name);
                                     MessageDlgs::instance().showMessageDlg(
                                         TextImporter::GetLangTextbyId(u"00072"_s), 1.5);
                                     BandImage->setSource(pictures.NoImage->source());
                                     // The provider serves a cached file without asking the
                                     // server, so a file left here would still be shown for a
                                     // later picture of the same name.
                                     pictures.deleteCacheFile(Folder, name);
                                     // Called without a name, so the first remaining picture
                                     // becomes the selected one.
                                     getBandShowData();
                                 });
}

void BandDSMgr::onbtnBandClick() {
    Consts::wkProductType = ProductTypeCheck::StockBand;
    SolkMain::Get().PanelSelectType->show();
    SelectTypeDSMgr::Get().GetTypeClick(u"band"_s);
}

// Only fills the field from the shared result; nothing reaches the server until the user adds or
// removes the name.
void BandDSMgr::onsaveSelectType() {
    BandName->setText(Consts::ResultTypeStr);
}

void BandDSMgr::onCameraClick() {
    ImageEditorUtils::Get().onCameraClick();
}

void BandDSMgr::onbtnReadClick() {
    ImageEditorUtils::Get().open();
}

void BandDSMgr::onbtnBandQuitClick() {
    SolkMain::Get().onbtnBandQuitClick();
}
