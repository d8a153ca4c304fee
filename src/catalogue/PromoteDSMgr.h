#pragma once

#include "core/Registry.h"
#include "core/Scheduler.h"
#include "ui/Controls.h"

#include <QObject>

// The promotion banner: the vendor's advertisements one after another, each faded in and out;
// a tap lists the stock of the advertisement shown in the catalogue.
class PromoteDSMgr : public QObject {
    Q_OBJECT
    SOLK_SHARED_INSTANCE(PromoteDSMgr)
    SOLK_CONTROL(Picture, mPromoteImage)
    SOLK_CONTROL(Button, mPromoteButton)
public:
    PromoteDSMgr();
    ~PromoteDSMgr() override { m_frame.cancel(); }

    // Position (from 1) of the advertisement to show next, and of the one shown (0: none yet).
    int NumCount = 1;
    int CurrCount = 0;

    // The per-frame step: the next advertisement once the fader is idle.
    void step();
    void onPromoteBtnClick();

private:
    Scheduler::Handle m_frame;
};
