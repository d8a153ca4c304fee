#pragma once

#include "core/Records.h"
#include "core/RequestFrame.h"

class QQmlImageProviderBase;

// Pictures of every kind and the advertisement list.
class ResManager : public QObject {
    Q_OBJECT
    SOLK_SHARED_INSTANCE(ResManager)
public:
    ResManager();

    void DowloadPromoteData();
    // The provider behind "image://cache/<kind><name>"; the engine takes ownership.
    static QQmlImageProviderBase* createImageProvider();
    FinishedRequest GetRequest(const QString& command, const Form& form);
    // Reads the advertisement rows of an answer.
    static QList<AdvInfo> readAdvertisements(const QString& answer);

signals:
    void advertisementsLoaded();
};
