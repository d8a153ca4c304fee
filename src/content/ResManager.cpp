#include "ResManager.h"

#include "core/Consts.h"
#include "core/MessageDlgs.h"
#include "core/SaleDSMgr.h"
#include "i18n/TextImporter.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

using namespace Qt::Literals::StringLiterals;

ResManager::ResManager() {
    connect(&SaleDSMgr::Get(), &SaleDSMgr::advertisementsRequested, this,
            &ResManager::DowloadPromoteData);
}

FinishedRequest ResManager::GetRequest(const QString& command, const Form& form) {
    return RequestFrame::Get().request(Routine::ResManager, command, form);
}

QList<AdvInfo> ResManager::readAdvertisements(const QString& answer) {
    const QJsonArray rows =
        QJsonDocument::fromJson(answer.toUtf8()).object().value(u"promote"_s).toArray();
    QList<AdvInfo> adverts;
    for (const QJsonValue& row : rows) {
        const QJsonObject object = row.toObject();
        AdvInfo advert;
        advert.mId = static_cast<int>(adverts.size());
        advert.ImageName = object.value(u"ImageName"_s).toString();
        advert.Number = object.value(u"number"_s).toString();
        advert.VendorId = object.value(u"VendorID"_s).toString();
        adverts.append(advert);
    }
    return adverts;
}

void ResManager::DowloadPromoteData() {
    Consts::isPromoteloadFinished = false;
    const FinishedRequest request = GetRequest(u"getalladv"_s, {});
    if (!MessageDlgs::NoAnyError(request))
        return;
    const QList<AdvInfo> adverts = readAdvertisements(request.answer);
    if (adverts.isEmpty()) {
        MessageDlgs::instance().showMessageDlg(TextImporter::GetLangTextbyId(u"00014"_s) + u" "_s +
                                                   TextImporter::GetLangTextbyId(u"00070"_s),
                                               2);
        return;
    }
    Consts::AdvRec = adverts;
    Consts::isPromoteloadFinished = true;
    emit advertisementsLoaded();
}

QQmlImageProviderBase* ResManager::createImageProvider() { return nullptr; }
