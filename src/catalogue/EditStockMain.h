#pragma once

#include "StockPictures.h"
#include "core/Records.h"
#include "core/Registry.h"
#include "core/RequestFrame.h"
#include "ui/Controls.h"

#include <QImage>
#include <QMap>
#include <QObject>
#include <QQuickImageProvider>

// The stock editor: adds an item under the next free stock number or changes one, with up to
// ten pictures that are uploaded before the item's fields are saved.
class EditStockMain : public QObject {
    Q_OBJECT
    SOLK_SHARED_INSTANCE(EditStockMain)

    SOLK_CONTROL(InputField, TxNumber)
    SOLK_CONTROL(InputField, TxName)
    SOLK_CONTROL(InputField, TxType)
    SOLK_CONTROL(InputField, TxDescription1)
    SOLK_CONTROL(InputField, TxDescription2)
    SOLK_CONTROL(InputField, TxOnHandQty)
    SOLK_CONTROL(InputField, TxUnit)
    SOLK_CONTROL(InputField, TxBarCode)
    SOLK_CONTROL(InputField, TxPrice)
    SOLK_CONTROL(InputField, TxBand)
    SOLK_CONTROL(InputField, TxPacking)
    SOLK_CONTROL(InputField, TxColour)
    SOLK_CONTROL(InputField, TxDiscPercent)
    SOLK_CONTROL(InputField, TxDealerDiscPercent)
    SOLK_CONTROL(InputField, Txlevel)
    SOLK_CONTROL(Label, LaUnit)
    // The barcode's text; the screen draws it as a barcode ("image://barcode/").
    SOLK_CONTROL(Label, LaBarCodeImage)
    SOLK_CONTROL(Button, btnSave)
    SOLK_CONTROL(Button, btnCancel)
    SOLK_CONTROL(Button, btnCamera)
    SOLK_CONTROL(Button, btnAddPicture)
    SOLK_CONTROL(Button, btnDeletePicture)
    SOLK_CONTROL(Button, btngetlaststockno)
    SOLK_CONTROL(Button, btngetType)
    SOLK_CONTROL(Button, btngetBand)
    SOLK_CONTROL(Button, btngetLevel)
    SOLK_CONTROL(Button, btngetColour)
    SOLK_CONTROL(Button, btngetPacking)
    SOLK_CONTROL(Button, btngetUnit)
    // Reads the barcode field from a photo of the barcode.
    SOLK_CONTROL(Button, btnScanBarCode)
    SOLK_CONTROL(Picture, StockImage)

    // Captions.
    SOLK_CONTROL(Label, m_TxtTitle)
    SOLK_CONTROL(Label, m_LaNumber)
    SOLK_CONTROL(Label, m_LaName)
    SOLK_CONTROL(Label, m_LaType)
    SOLK_CONTROL(Label, m_LaDescription1)
    SOLK_CONTROL(Label, m_LaDescription2)
    SOLK_CONTROL(Label, m_LaOnHandQty)
    SOLK_CONTROL(Label, m_LaUnit)
    SOLK_CONTROL(Label, m_LaBarCode)
    SOLK_CONTROL(Label, m_LaPrice)
    SOLK_CONTROL(Label, m_LaBand)
    SOLK_CONTROL(Label, m_LaPacking)
    SOLK_CONTROL(Label, m_LaColour)
    SOLK_CONTROL(Label, m_LaDiscPercent)
    SOLK_CONTROL(Label, m_LaDealerDiscPercent)
    SOLK_CONTROL(Label, m_LaLevel)

    // Thumbnails "ImgDot0" to "ImgDot9": a slot with a picture shows it, an empty one nothing
    // (the screen draws its dot background).
    Q_PROPERTY(QList<QObject*> thumbnails READ thumbnails CONSTANT)
    Q_PROPERTY(int currentImageNo READ currentImage NOTIFY currentImageNoChanged)
    // While a number, the pictures or the save are on their way.
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)

public:
    static constexpr int Slots = 10;

    EditStockMain();

    ProductInfo StockRec;
    QMap<int, QImage> TextureObjDict;
    int currentImageNo = 0;
    int LastImageNo = 0;
    int CurrentGroupID = 0;
    Picture* ImgDot[Slots];

    QList<QObject*> thumbnails() const;
    int currentImage() const { return currentImageNo; }
    bool busy() const { return m_busy; }
    bool adding() const { return m_adding; }

    // A new item without `item`, else that item (the work mode says which as well).
    void init(const ProductInfo* item);
    void ongetmaxstocknoClick();
    void ongetlaststocknoClick();
    void ongetTypeClick();
    void ongetBandClick();
    void ongetLevelClick();
    void ongetColourClick();
    void ongetPackingClick();
    void ongetUnitClick();
    // A value taken from the pick list.
    void onsaveSelectType();
    void onSaveClick();
    void onCameraClick();
    void onAddPictureClick();
    // The edited picture from the picture editor goes into the current slot.
    void onChangeImage(const QImage& picture);
    Q_INVOKABLE void onToggleClick(int slot);
    void onDeletePictureClick();
    void onTxBarCodeRtn();
    void onTxUnitRtn();
    void onScanBarCodeClick();
    void onCancelClick();

    // The picture name of slot `slot` for stock number `number`: "<vendor>-<number>.JPG", and
    // "-<slot>" before ".JPG" for slots 1 to 9; "/" written as "_".
    static QString slotName(const QString& number, int slot);

    // The picture store (connected by the application shell).
    void setPictures(StockPictures* pictures) { m_pictures = pictures; }

    // The pictures the screen shows, by "<slot>/<version>"; read on the engine's threads.
    static QQuickImageProvider* createImageProvider();

signals:
    void currentImageNoChanged();
    void busyChanged();
    // The picture editor is wanted for a picture of the current slot.
    void pictureEditorWanted();
    // A photo for the picture editor to open.
    void photoTaken(const QImage& photo);

private:
    void askNumber(const QString& command);
    void probePictures();
    void showSlot(int slot);
    void refreshThumbnail(int slot);
    void showLarge(const QImage& picture);
    void fillFields(const ProductInfo& item);
    void setBusy(bool busy);
    void openPick(const QString& kind);
    void onSaveAnswered(const FinishedRequest& request, bool current, bool adding,
                        const QString& number);
    StockPictures& pictures() const;
    StockPictures* m_pictures = nullptr;
    bool m_adding = true;
    bool m_busy = false;
    // Counts the openings: an answer for an earlier opening is dropped.
    int m_opening = 0;
};
