/*
 * Runs the stock editor: it fills the form for a new or an existing item, holds the pictures by
 * slot in TextureObjDict, and sends both to the server on save. init starts each opening, and
 * probePictures or askNumber completes the form afterwards. onSaveClick checks the fields, hands
 * the pictures to the store and posts the form, and onSaveAnswered deals with the reply. Late
 * callbacks compare the m_opening they captured with the present one, so they cannot alter a form
 * that was closed or reopened. Pictures reach the screen through ShownPictures, a locked store
 * shared with the image provider.
 */
#include "EditStockMain.h"

#include "BarcodeImage.h"
#include "INDSMgr.h"
#include "PnlStockDetailScript.h"
#include "SelectTypeDSMgr.h"
#include "core/Answer.h"
#include "core/CartLines.h"
#include "core/Common.h"
#include "core/Consts.h"
#include "core/Log.h"
#include "core/MessageDlgs.h"
#include "core/Platform.h"
#include "core/Scheduler.h"
#include "core/SolkMain.h"
#include "i18n/TextImporter.h"
#include "i18n/showlang.h"

#include <QHash>
#include <QMutex>
#include <QPointer>
#include <QRegularExpression>

using namespace Qt::Literals::StringLiterals;

namespace {

// The editor's pictures as the screen asks for them, "<slot>/<version>" or "large/<version>".
// The engine may read them on its own threads.
class ShownPictures {
public:
    static ShownPictures& instance() {
        static ShownPictures pictures;
        return pictures;
    }
    // Stores the picture under a new key and returns its URL. The version rises with every put, so
    // slot 3 may go from "3/7" to "3/12"; the changed URL keeps QML from showing a cached older
    // picture. The former key is removed, which leaves at most one picture per place.
    QString put(const QString& place, const QImage& picture) {
        QMutexLocker lock(&m_mutex);
        const QString key = place + u'/' + QString::number(++m_version);
        m_pictures.remove(m_current.value(place));
        m_current.insert(place, key);
        m_pictures.insert(key, picture);
        return u"image://stockedit/"_s + key;
    }
    // take forgets the place's current key as well, so a place without a picture has no entry in
    // either table.
    void drop(const QString& place) {
        QMutexLocker lock(&m_mutex);
        m_pictures.remove(m_current.take(place));
    }
    // Returns a QImage that shares its data by reference count, so it stays valid for the caller
    // even if the key is dropped right after. An unknown key gives a null image.
    QImage get(const QString& key) {
        QMutexLocker lock(&m_mutex);
        return m_pictures.value(key);
    }

private:
    QMutex m_mutex;
    QHash<QString, QImage> m_pictures;
    QHash<QString, QString> m_current;
    quint64 m_version = 0;
};

class ShownPictureProvider : public QQuickImageProvider {
public:
    ShownPictureProvider() : QQuickImageProvider(QQuickImageProvider::Image) {}
    QImage requestImage(const QString& id, QSize* size, const QSize& requestedSize) override {
        QImage picture = ShownPictures::instance().get(id);
        if (!picture.isNull() && requestedSize.isValid() && !requestedSize.isEmpty())
            picture = picture.scaled(requestedSize, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        if (size)
            *size = picture.size();
        return picture;
    }
};

// Thumbnails keep a small copy only.
constexpr int ThumbnailSize = 256;
// Photos taken for the picture editor, and for reading a barcode.
constexpr int PhotoSize = 512;
// Larger than PhotoSize, since narrow bars must stay distinct to be decoded.
constexpr int ScanSize = 1600;

QString slotPlace(int slot) {
    return QString::number(slot);
}

// A number field as the server reads it: optional sign, digits, an optional fraction.
bool isNumberText(const QString& text) {
    // Accepts "12", "-3", "5.", ".5" and " 7 ", and rejects an empty text, "1,000" and "1e3".
    static const QRegularExpression number(uR"(^\s*[+-]?(?:[0-9]+(?:\.[0-9]*)?|\.[0-9]+)\s*$)"_s);
    return number.match(text).hasMatch();
}

} // namespace

QQuickImageProvider* EditStockMain::createImageProvider() {
    return new ShownPictureProvider;
}

EditStockMain::EditStockMain() {
    for (int slot = 0; slot < Slots; ++slot) {
        ImgDot[slot] = new Picture(this);
        ImgDot[slot]->setObjectName(u"ImgDot"_s + QString::number(slot));
    }
    const QList<std::pair<Button*, void (EditStockMain::*)()>> actions = {
        {btnSave, &EditStockMain::onSaveClick},
        {btnCancel, &EditStockMain::onCancelClick},
        {btnCamera, &EditStockMain::onCameraClick},
        {btnAddPicture, &EditStockMain::onAddPictureClick},
        {btnDeletePicture, &EditStockMain::onDeletePictureClick},
        {btngetlaststockno, &EditStockMain::ongetlaststocknoClick},
        {btngetType, &EditStockMain::ongetTypeClick},
        {btngetBand, &EditStockMain::ongetBandClick},
        {btngetLevel, &EditStockMain::ongetLevelClick},
        {btngetColour, &EditStockMain::ongetColourClick},
        {btngetPacking, &EditStockMain::ongetPackingClick},
        {btngetUnit, &EditStockMain::ongetUnitClick},
        {btnScanBarCode, &EditStockMain::onScanBarCodeClick},
    };
    // The handler is captured by value because the table is local to the constructor.
    for (const auto& [button, handler] : actions)
        button->addAction([this, handler] { (this->*handler)(); });
    // Either signal may end an edit. The handlers only copy text to a label, so running twice for
    // one edit does no harm.
    connect(TxBarCode, &InputField::editEnded, this, &EditStockMain::onTxBarCodeRtn);
    connect(TxBarCode, &InputField::returned, this, &EditStockMain::onTxBarCodeRtn);
    connect(TxUnit, &InputField::editEnded, this, &EditStockMain::onTxUnitRtn);
    connect(TxUnit, &InputField::returned, this, &EditStockMain::onTxUnitRtn);

    auto& texts = changetext::Get();
    const QList<std::pair<Label*, const char*>> captions = {
        {m_LaNumber, "00405"},       {m_LaName, "00406"},
        {m_LaType, "00407"},         {m_LaDescription1, "00700"},
        {m_LaDescription2, "00701"}, {m_LaOnHandQty, "00528"},
        {m_LaUnit, "00702"},         {m_LaBarCode, "00703"},
        {m_LaPrice, "00501"},        {m_LaBand, "00411"},
        {m_LaPacking, "00408"},      {m_LaColour, "00409"},
        {m_LaDiscPercent, "00502"},  {m_LaDealerDiscPercent, "00503"},
        {m_LaLevel, "00410"},
    };
    for (const auto& [label, id] : captions)
        texts.registerLabel(label, QString::fromLatin1(id));
    const QList<std::pair<Button*, const char*>> buttons = {
        {btnSave, "00492"},        {btnCancel, "00403"},        {btnCamera, "00704"},
        {btnAddPicture, "00705"},  {btnDeletePicture, "00706"}, {btngetlaststockno, "00707"},
        {btngetType, "00413"},     {btngetBand, "00413"},       {btngetLevel, "00413"},
        {btngetColour, "00413"},   {btngetPacking, "00413"},    {btngetUnit, "00413"},
        {btnScanBarCode, "00708"},
    };
    for (const auto& [button, id] : buttons)
        texts.registerButton(button, QString::fromLatin1(id));
}

// setPictures must have been called before a picture is probed, uploaded or deleted; otherwise the
// program ends here with a message.
StockPictures& EditStockMain::pictures() const {
    if (!m_pictures)
        qFatal("EditStockMain: no pictures connected (AppStart::startControllers)");
    return *m_pictures;
}

QList<QObject*> EditStockMain::thumbnails() const {
    QList<QObject*> list;
    for (Picture* picture : ImgDot)
        list.append(picture);
    return list;
}

// For vendor "A/B" and number "12", slot 0 gives "A_B-12.JPG" and slot 3 gives "A_B-12-3.JPG". The
// replacement runs over the whole name, so it covers the vendor and the number alike.
QString EditStockMain::slotName(const QString& number, int slot) {
    QString name = Consts::CurrentVendor + u'-' + number +
                   (slot > 0 ? u'-' + QString::number(slot) : QString()) + u".JPG"_s;
    // As the detail asks for it: a picture name holds no "/".
    return name.replace(u'/', u'_');
}

void EditStockMain::setBusy(bool busy) {
    // The button is set before the early return, so its state is renewed even when the flag does
    // not change.
    btnSave->setEnabled(!busy);
    if (m_busy == busy)
        return;
    m_busy = busy;
    emit busyChanged();
}

// Resets everything left from the last opening before it fills the form. The opening number is
// advanced first, so callbacks still on their way become stale.
void EditStockMain::init(const ProductInfo* item) {
    const int opening = ++m_opening;
    setBusy(false);
    TextureObjDict.clear();
    // TextureObjDict is already empty here, so each refresh drops the slot's thumbnail and its
    // stored picture.
    for (int slot = 0; slot < Slots; ++slot)
        refreshThumbnail(slot);
    currentImageNo = 0;
    LastImageNo = 0;
    emit currentImageNoChanged();
    showLarge({});
    Consts::wkProductType = ProductTypeCheck::Stock;

    // Add mode wins even if an item is passed along. The other branch can therefore rely on a
    // non-null item.
    m_adding = !item || Consts::wkMode == WorkStatus::Wk_AddStockInfo;
    m_TxtTitle->setText(TextImporter::GetLangTextbyId(m_adding ? "00311" : "00526"));
    btngetlaststockno->setShown(m_adding);
    if (m_adding) {
        // Filling from the cleared record empties all the fields; the number fields then get their
        // zero texts. TxNumber stays empty until askNumber is answered.
        StockRec.clear();
        CurrentGroupID = 0;
        TxNumber->setReadOnly(false);
        fillFields(StockRec);
        TxPrice->setText(u"0.00"_s);
        TxDiscPercent->setText(u"0.00"_s);
        TxDealerDiscPercent->setText(u"0.00"_s);
        TxOnHandQty->setText(u"0"_s);
        askNumber(u"getmaxstockno"_s);
    } else {
        // The record is copied, so the deferred picture probe does not depend on the caller's
        // pointer.
        StockRec = *item;
        // The item keeps its group unless a type is picked again.
        CurrentGroupID = item->typegroup;
        TxNumber->setReadOnly(true);
        fillFields(StockRec);
        // The pictures are fetched once the tap that opened the editor is over.
        if (!StockRec.image.isEmpty()) {
            // Busy is set before the probe is queued, so a save cannot start while the item's
            // pictures are still missing from TextureObjDict.
            setBusy(true);
            QMetaObject::invokeMethod(
                this,
                [this, opening] {
                    // Busy is left alone for a stale opening. init and onCancelClick, which
                    // advance m_opening, set it themselves, and a newer opening may be waiting for
                    // its own probe.
                    if (opening != m_opening)
                        return;
                    probePictures();
                    setBusy(false);
                },
                Qt::QueuedConnection);
        }
    }
    TxType->setFocused(false);
    // The field is focused from the scheduler, not within init; the guarded pointer covers a field
    // destroyed in between.
    Scheduler::instance().after(0, [type = QPointer<InputField>(TxType)] {
        if (type)
            type->focus();
    });
}

void EditStockMain::fillFields(const ProductInfo& item) {
    using CartLines::numberText;
    TxNumber->setText(item.partno);
    TxName->setText(item.partname);
    TxType->setText(item.type);
    TxDescription1->setText(item.desc1);
    TxDescription2->setText(item.desc2);
    TxBarCode->setText(item.barcode);
    // The labels for the barcode and the unit are set along with their fields, so they do not have
    // to wait for an edit signal.
    LaBarCodeImage->setText(item.barcode);
    TxUnit->setText(item.unit);
    LaUnit->setText(item.unit);
    TxBand->setText(item.band);
    TxPacking->setText(item.packing);
    TxColour->setText(item.colour);
    Txlevel->setText(item.level);
    TxPrice->setText(numberText(item.price));
    TxDiscPercent->setText(numberText(item.discpercent));
    TxDealerDiscPercent->setText(numberText(item.dealerdisc));
    TxOnHandQty->setText(numberText(item.onhandqty));
}

void EditStockMain::probePictures() {
    // As the detail finds them: slots 0, 1, 2, ... up to the first one missing. The record's
    // picture name carries the vendor code already.
    StockPictures& store = pictures();
    for (int slot = 0; slot < Slots; ++slot) {
        const QString name = PnlStockDetailScript::slotPictureName(StockRec.image, slot);
        if (name.isEmpty())
            break;
        // The first null picture ends the search: with slots 0, 1 and 3 stored, the loop stops at
        // 2 and slot 3 is not asked for.
        const QImage picture = store.picture(name);
        if (picture.isNull())
            break;
        TextureObjDict.insert(slot, picture);
        refreshThumbnail(slot);
    }
    // Runs even if nothing was found, and then shows the placeholder.
    showSlot(0);
}

// Brings one thumbnail into line with TextureObjDict, so it has to be called after each change to
// a slot there.
void EditStockMain::refreshThumbnail(int slot) {
    const auto found = TextureObjDict.constFind(slot);
    if (found == TextureObjDict.cend()) {
        ShownPictures::instance().drop(slotPlace(slot));
        ImgDot[slot]->setSource(QString());
        return;
    }
    // Only the thumbnail is scaled, for example 1024 × 512 to 256 × 128. TextureObjDict keeps the
    // full picture for the large view and the upload.
    ImgDot[slot]->setSource(ShownPictures::instance().put(
        slotPlace(slot), found->scaled(ThumbnailSize, ThumbnailSize, Qt::KeepAspectRatio,
                                       Qt::SmoothTransformation)));
}

// A null picture means "none": the stored large picture is released and the placeholder takes its
// place.
void EditStockMain::showLarge(const QImage& picture) {
    if (picture.isNull()) {
        ShownPictures::instance().drop(u"large"_s);
        StockImage->showResource(u"Images/NoImage.png"_s);
        return;
    }
    StockImage->setSource(ShownPictures::instance().put(u"large"_s, picture));
}

void EditStockMain::showSlot(int slot) {
    // An empty slot gives a default QImage, which is null, so showLarge falls back to the
    // placeholder.
    showLarge(TextureObjDict.value(slot));
}

// Asks the server for a stock number and puts its successor into TxNumber. The command decides
// which number the server looks up; the handling of the answer is the same for both.
void EditStockMain::askNumber(const QString& command) {
    const int opening = m_opening;
    RequestFrame::Get().requestThen(
        Routine::INDSMgr, command, {}, this, [this, opening](const FinishedRequest& request) {
            // NoAnyError reports a failure; the number keeps its text.
            if (!MessageDlgs::NoAnyError(request) || opening != m_opening)
                return;
            QString answer = request.answer;
            // The answer may come wrapped in quotes, as a JSON string, and these must go before
            // the number is increased. An empty answer starts the numbering at 0000001.
            answer.remove(u'"');
            answer = answer.trimmed();
            TxNumber->setText(answer.isEmpty() ? u"0000001"_s
                                               : Common::IncStrbyone(answer, 15, true));
        });
}

void EditStockMain::ongetmaxstocknoClick() {
    askNumber(u"getmaxstockno"_s);
}

void EditStockMain::ongetlaststocknoClick() {
    // An existing item keeps its number, so the button's request is ignored outside add mode.
    if (!m_adding)
        return;
    askNumber(u"getlaststockno"_s);
}

// Opens the pick list for one kind of value. The kind is kept in Consts::CurrentSelectType, where
// onsaveSelectType reads it to find the field, so the strings used by the callers must match the
// ones compared there.
void EditStockMain::openPick(const QString& kind) {
    Consts::wkProductType = ProductTypeCheck::Stock;
    SolkMain::Get().PanelSelectType->show();
    Consts::CurrentSelectType = kind;
    SelectTypeDSMgr::Get().GetTypeClick(kind);
}

void EditStockMain::ongetTypeClick() {
    openPick(u"type"_s);
}
void EditStockMain::ongetBandClick() {
    openPick(u"band"_s);
}
void EditStockMain::ongetLevelClick() {
    openPick(u"level"_s);
}
void EditStockMain::ongetColourClick() {
    openPick(u"colour"_s);
}
void EditStockMain::ongetPackingClick() {
    openPick(u"packing"_s);
}
void EditStockMain::ongetUnitClick() {
    // Takes over a typed unit first, so the label is right even if nothing is picked.
    LaUnit->setText(TxUnit->text());
    openPick(u"unit"_s);
}

// Takes the picked value from Consts and routes it by the kind that openPick stored. A kind that
// matches no field changes nothing.
void EditStockMain::onsaveSelectType() {
    const QString& kind = Consts::CurrentSelectType;
    const QString& value = Consts::ResultTypeStr;
    if (kind == u"type"_s) {
        TxType->setText(value);
        // Only a type carries a group. The number is kept here because it has no field of its own,
        // and it is sent as "groupid" on save.
        CurrentGroupID = Consts::ResultTypeno;
        return;
    }
    const QList<std::pair<const char*, InputField*>> fields = {{"band", TxBand},
                                                               {"level", Txlevel},
                                                               {"colour", TxColour},
                                                               {"packing", TxPacking},
                                                               {"unit", TxUnit}};
    for (const auto& [name, field] : fields) {
        if (kind == QLatin1String(name)) {
            field->setText(value);
            if (field == TxUnit)
                LaUnit->setText(value);
            return;
        }
    }
}

// Checks come first, then busy, the uploads and the form, in that order. A refused field stops the
// save before anything has been sent.
void EditStockMain::onSaveClick() {
    if (m_busy)
        return;
    MessageDlgs& dialogs = MessageDlgs::instance();
    // Reports the problem and leaves the cursor in the field that caused it.
    auto refuse = [&dialogs](InputField* field, const QString& text) {
        dialogs.showMessageDlgOK(text);
        field->setFocused(false);
        field->focus();
    };
    if (TxNumber->text().isEmpty())
        return refuse(TxNumber, TextImporter::GetLangTextbyId("00098"));
    if (TxName->text().isEmpty())
        return refuse(TxName, TextImporter::GetLangTextbyId("00057"));
    // The server takes only numbers there; nothing is uploaded before they are right.
    const QList<std::pair<InputField*, Label*>> numbers = {
        {TxOnHandQty, m_LaOnHandQty},
        {TxPrice, m_LaPrice},
        {TxDiscPercent, m_LaDiscPercent},
        {TxDealerDiscPercent, m_LaDealerDiscPercent}};
    for (const auto& [field, caption] : numbers) {
        // Blanks around a number pass this check; the form below trims them off.
        if (!isNumberText(field->text())) {
            dialogs.showMessageDlgOK(TextImporter::GetLangTextbyId("00644"), caption->text(),
                                     Qt::AlignCenter);
            field->setFocused(false);
            field->focus();
            return;
        }
    }

    // The number is copied once, so the picture names, the form and the later messages agree even
    // if the field is edited while the save is under way.
    const QString number = TxNumber->text();
    setBusy(true);
    StockPictures& store = pictures();
    // Only filled slots are walked, and the slot number goes into the name. Pictures in slots 0
    // and 2 are stored as 0 and 2, not renumbered.
    for (auto slot = TextureObjDict.cbegin(); slot != TextureObjDict.cend(); ++slot)
        store.upload(slot.value(), slotName(number, slot.key()), 800, 800);

    Form form = {
        {u"number"_s, number},
        {u"name"_s, TxName->text()},
        {u"type"_s, TxType->text()},
        {u"description1"_s, TxDescription1->text()},
        {u"description2"_s, TxDescription2->text()},
        {u"onhandqty"_s, TxOnHandQty->text().trimmed()},
        {u"unit"_s, TxUnit->text()},
        {u"barcode"_s, TxBarCode->text()},
        {u"price"_s, TxPrice->text().trimmed()},
        {u"band"_s, TxBand->text()},
        {u"groupid"_s, QString::number(CurrentGroupID)},
        {u"packing"_s, TxPacking->text()},
        {u"colour"_s, TxColour->text()},
        {u"discpercent"_s, TxDiscPercent->text().trimmed()},
        {u"dealerdiscpercent"_s, TxDealerDiscPercent->text().trimmed()},
        {u"level"_s, Txlevel->text()},
        {u"vendor"_s, Consts::CurrentVendor},
        {u"picturename"_s, number + u".JPG"_s},
        {u"api_token"_s, Consts::user_token},
    };
    // An add must not overwrite an item that took the number meanwhile.
    if (m_adding)
        form.append({u"adding"_s, u"1"_s});
    const int opening = m_opening;
    RequestFrame::Get().postThen(
        u"savestock"_s, form, this,
        [this, opening, adding = m_adding, number](const FinishedRequest& request) {
            onSaveAnswered(request, opening == m_opening, adding, number);
        });
}

// With current false the editor was closed or opened again since the save. The user still gets the
// result, but the form and its busy state are left alone.
void EditStockMain::onSaveAnswered(const FinishedRequest& request, bool current, bool adding,
                                   const QString& number) {
    if (current)
        setBusy(false);
    MessageDlgs& dialogs = MessageDlgs::instance();
    // The server refused the input: that is no network failure.
    if (request.result == FinishedRequest::Result::ProtocolError && request.status == 400) {
        qCWarning(lcRequest).noquote() << "savestock refused:" << request.answer;
        dialogs.showMessageDlgOK(TextImporter::GetLangTextbyId("00714"));
        return;
    }
    if (!MessageDlgs::NoAnyError(request))
        return;
    const QJsonObject answer = Answer::object(request.answer);
    // A request that succeeded can still carry a refusal, as status 0. In add mode that means a
    // taken number, otherwise a failed change.
    if (Answer::text(answer.value(u"status"_s)) == u"0"_s) {
        qCWarning(lcRequest).noquote() << "savestock refused:" << request.answer;
        if (!adding) {
            dialogs.showMessageDlgOK(TextImporter::GetLangTextbyId("00711"), number,
                                     Qt::AlignCenter);
            return;
        }
        // Someone took the number: the next free one is proposed with what was typed.
        if (current && SolkMain::Get().panelEditStock->shown())
            askNumber(u"getmaxstockno"_s);
        dialogs.showMessageDlgOK(TextImporter::GetLangTextbyId("00710"), number, Qt::AlignCenter);
        return;
    }
    dialogs.showMessageDlg(TextImporter::GetLangTextbyId("00709"), 1.5);
    INDSMgr& catalogue = INDSMgr::Get();
    // The catalogue is reloaded even if the editor has moved on, since the saved item has changed
    // on the server either way.
    catalogue.onClearData();
    catalogue.Init();
    if (current && SolkMain::Get().panelEditStock->shown())
        onCancelClick();
}

void EditStockMain::onCameraClick() {
    Camera& camera = Platform::Get().camera();
    if (!camera.available()) {
        MessageDlgs::instance().showMessageDlg(TextImporter::GetLangTextbyId("00713"), 2);
        return;
    }
    // The photo arrives in a callback, so the guarded pointer is checked before use; a null photo
    // is ignored. The photo does not enter a slot here: it goes out by signal, and onChangeImage
    // takes the edited result.
    camera.capture(PhotoSize, [self = QPointer<EditStockMain>(this)](const QImage& photo) {
        if (!self || photo.isNull())
            return;
        emit self->photoTaken(photo);
    });
}

void EditStockMain::onAddPictureClick() {
    emit pictureEditorWanted();
}

// Replaces whatever the current slot held. The change stays in memory until onSaveClick uploads
// it.
void EditStockMain::onChangeImage(const QImage& picture) {
    if (picture.isNull())
        return;
    showLarge(picture);
    TextureObjDict.insert(currentImageNo, picture);
    refreshThumbnail(currentImageNo);
}

void EditStockMain::onToggleClick(int slot) {
    // The slot indexes a fixed array and may come from QML, so the range is checked. Tapping the
    // selected slot again does nothing; after init that is slot 0.
    if (slot < 0 || slot >= Slots || slot == LastImageNo)
        return;
    currentImageNo = slot;
    LastImageNo = slot;
    emit currentImageNoChanged();
    showSlot(slot);
}

// Slot and name are fixed when the question is asked, so the answer concerns the picture the user
// was asked about even if another slot is selected meanwhile.
void EditStockMain::onDeletePictureClick() {
    const int slot = currentImageNo;
    const QString name = slotName(TxNumber->text(), slot);
    MessageDlgs::instance().showMessageDlgYesNo(
        name + u"\r\n"_s + TextImporter::GetLangTextbyId("00063"),
        [this, slot, name, opening = m_opening] {
            if (opening != m_opening)
                return;
            // The store is asked to remove the picture right away, without waiting for a save,
            // unlike a new picture. An empty slot sends no removal.
            if (TextureObjDict.contains(slot)) {
                pictures().remove(name);
                TextureObjDict.remove(slot);
                refreshThumbnail(slot);
            }
            MessageDlgs::instance().showMessageDlg(TextImporter::GetLangTextbyId("00072"), 1.5);
            showLarge({});
        });
}

void EditStockMain::onTxBarCodeRtn() {
    LaBarCodeImage->setText(TxBarCode->text());
}

void EditStockMain::onTxUnitRtn() {
    LaUnit->setText(TxUnit->text());
}

void EditStockMain::onScanBarCodeClick() {
    Camera& camera = Platform::Get().camera();
    if (!camera.available()) {
        MessageDlgs::instance().showMessageDlg(TextImporter::GetLangTextbyId("00713"), 2);
        return;
    }
    camera.capture(ScanSize, [self = QPointer<EditStockMain>(this)](const QImage& photo) {
        if (!self || photo.isNull())
            return;
        // The photo is only decoded, not kept as a picture of the item. An unreadable one leaves
        // the barcode field as it was.
        const QString text = BarcodeImage::read(photo);
        if (text.isEmpty()) {
            MessageDlgs::instance().showMessageDlgOK(TextImporter::GetLangTextbyId("00712"));
            return;
        }
        self->TxBarCode->setText(text);
        self->LaBarCodeImage->setText(text);
    });
}

// Also closes the editor after a successful save. Advancing m_opening makes pending probes and
// answers stale; since those no longer clear the busy state, it is cleared here.
void EditStockMain::onCancelClick() {
    ++m_opening;
    setBusy(false);
    SolkMain::Get().onbtnEditStockQuitClick();
}
