/*
 * Scripts a server's answers for one successful sign-in and fills the three fields of the login
 * screen. The answers have to be registered before the login button is clicked, and typeLogin
 * works on the MainProgram singleton, so tests start the application before they type.
 */
#pragma once

#include "ScriptedServer.h"
#include "TestApp.h"
#include "core/MainProgram.h"

// Scripted answers of a vendor whose sign-in works, and the typing of the login screen.
inline void scriptVendor(ScriptedServer& server,
                         const QString& salesman = QStringLiteral("ADMIN")) {
    server.answer(
        QStringLiteral("getuserid"),
        QStringLiteral(
            R"({"userid":[{"number":"10001","logoname":"LOGO0108.JPG","currency":"HKD"}]})"));
    // One arg() call replaces both %1 markers, so salesman S01 gets number S01 and token tok-S01,
    // and the token shows who signed in.
    server.answer(
        QStringLiteral("custlogin"),
        QStringLiteral(
            R"({"number":"%1","name":"Chan Tai Man","MTDSale":1234.5,"api_token":"tok-%1","Logined":1})")
            .arg(salesman));
    server.answer(
        QStringLiteral("getsysnumber"),
        QStringLiteral(
            R"({"saleman":"%1","saleinvoiceno":"INV-00000120","vendorinvoiceno":"00000000","quotationno":"00000000","saleorderno":"00000000","purchaseorderno":"00000000"})")
            .arg(salesman));
    server.answer(QStringLiteral("getnotice"), QStringLiteral(R"({"notice":[]})"));
    server.answer(
        QStringLiteral("custgetonevendorbyid"),
        QStringLiteral(
            R"({"number":"10001","name":"TOLV Trading Ltd.","email":"sales@tolv.example","viewstock":1,"viewqty":0,"discount":5,"balance":"12.5"})"));
    server.answer(
        QStringLiteral("getalladv"),
        QStringLiteral(
            R"({"promote":[{"ImageName":"10001-00001.JPG","number":"A0001","VendorID":"10001"}]})"));
    // The flags must stay JSON numbers: readPermissions takes 1 as granted, but the text "1" as
    // refused.
    server.answer(
        QStringLiteral("getallowfunction"),
        QStringLiteral(
            R"({"allow":[{"chgpwd":1,"modCust":1,"delCust":0,"addCust":1,"delInv":0,"seeCost":0,"modStock":1,"addStock":1,"delStock":0,"chgLogo":0,"chgAdv":1,"chgBand":0,"chgTypeGroup":0,"chgCompInfo":0,"chgSysSetting":0}]})"));
}

// Only types; the caller clicks btnLogin itself, after any other change such as toggling
// SaveLoginPwd.
inline void typeLogin(const QString& vendor, const QString& salesman, const QString& password) {
    MainProgram& login = MainProgram::Get();
    login.LoginVendortext->edit(vendor);
    login.LoginSaletext->edit(salesman);
    login.LoginPwdtext->edit(password);
}
