#!/usr/bin/env python3
"""Writes Language/Currency.json from the table below.

One row per active ISO 4217 currency (funds, precious metals and test codes
left out): code, English name, international symbol, symbol as written at
home, minor-unit digits, flag picture, and units per Hong Kong dollar (a
rough figure; the application never calculates with it).
"""

import json
import pathlib

# code, name, symbol, native symbol, digits, flag file, units per HKD
CURRENCIES = [
    ("AED", "United Arab Emirates Dirham", "AED", "د.إ", 2, "ae.svg", "0.4708"),
    ("AFN", "Afghan Afghani", "Af", "؋", 2, "af.svg", "8.974"),
    ("ALL", "Albanian Lek", "ALL", "Lek", 2, "al.svg", "11.79"),
    ("AMD", "Armenian Dram", "AMD", "֏", 2, "am.svg", "50.00"),
    ("ANG", "Netherlands Antillean Guilder", "NAf.", "NAf.", 2, "cw.svg", "0.2295"),
    ("AOA", "Angolan Kwanza", "Kz", "Kz", 2, "ao.svg", "116.7"),
    ("ARS", "Argentine Peso", "AR$", "$", 2, "ar.svg", "128.2"),
    ("AUD", "Australian Dollar", "A$", "$", 2, "au.svg", "0.1987"),
    ("AWG", "Aruban Florin", "Afl.", "Afl.", 2, "aw.svg", "0.2295"),
    ("AZN", "Azerbaijani Manat", "AZN", "₼", 2, "az.svg", "0.2179"),
    ("BAM", "Bosnia-Herzegovina Convertible Mark", "KM", "KM", 2, "ba.svg", "0.2308"),
    ("BBD", "Barbadian Dollar", "Bds$", "$", 2, "bb.svg", "0.2564"),
    ("BDT", "Bangladeshi Taka", "Tk", "৳", 2, "bd.svg", "15.38"),
    ("BGN", "Bulgarian Lev", "BGN", "лв.", 2, "bg.svg", "0.2308"),
    ("BHD", "Bahraini Dinar", "BD", "د.ب", 3, "bh.svg", "0.04821"),
    ("BIF", "Burundian Franc", "FBu", "FBu", 0, "bi.svg", "378.2"),
    ("BMD", "Bermudian Dollar", "BD$", "$", 2, "bm.svg", "0.1282"),
    ("BND", "Brunei Dollar", "B$", "$", 2, "bn.svg", "0.1718"),
    ("BOB", "Bolivian Boliviano", "Bs", "Bs", 2, "bo.svg", "0.8859"),
    ("BRL", "Brazilian Real", "R$", "R$", 2, "br.svg", "0.7179"),
    ("BSD", "Bahamian Dollar", "B$", "$", 2, "bs.svg", "0.1282"),
    ("BTN", "Bhutanese Ngultrum", "Nu.", "Nu.", 2, "bt.svg", "10.77"),
    ("BWP", "Botswana Pula", "P", "P", 2, "bw.svg", "1.731"),
    ("BYN", "Belarusian Ruble", "Br", "Br", 2, "by.svg", "0.4192"),
    ("BZD", "Belize Dollar", "BZ$", "$", 2, "bz.svg", "0.2564"),
    ("CAD", "Canadian Dollar", "CA$", "$", 2, "ca.svg", "0.1769"),
    ("CDF", "Congolese Franc", "FC", "FC", 2, "cd.svg", "365.4"),
    ("CHF", "Swiss Franc", "CHF", "CHF", 2, "ch.svg", "0.1128"),
    ("CLP", "Chilean Peso", "CL$", "$", 0, "cl.svg", "121.8"),
    ("CNY", "Chinese Yuan", "CN¥", "¥", 2, "cn.svg", "0.9231"),
    ("COP", "Colombian Peso", "CO$", "$", 2, "co.svg", "525.6"),
    ("CRC", "Costa Rican Colón", "₡", "₡", 2, "cr.svg", "65.38"),
    ("CUC", "Cuban Convertible Peso", "CUC$", "CUC$", 2, "cu.svg", "0.1282"),
    ("CUP", "Cuban Peso", "CUP", "$", 2, "cu.svg", "3.077"),
    ("CVE", "Cape Verdean Escudo", "CVE", "Esc", 2, "cv.svg", "12.95"),
    ("CZK", "Czech Koruna", "CZK", "Kč", 2, "cz.svg", "3.013"),
    ("DJF", "Djiboutian Franc", "Fdj", "Fdj", 0, "dj.svg", "22.78"),
    ("DKK", "Danish Krone", "Dkr", "kr.", 2, "dk.svg", "0.8846"),
    ("DOP", "Dominican Peso", "RD$", "RD$", 2, "do.svg", "7.692"),
    ("DZD", "Algerian Dinar", "DA", "د.ج", 2, "dz.svg", "17.18"),
    ("EGP", "Egyptian Pound", "E£", "ج.م", 2, "eg.svg", "6.282"),
    ("ERN", "Eritrean Nakfa", "Nfk", "Nfk", 2, "er.svg", "1.923"),
    ("ETB", "Ethiopian Birr", "Br", "ብር", 2, "et.svg", "15.38"),
    ("EUR", "Euro", "€", "€", 2, "eu.svg", "0.1179"),
    ("FJD", "Fijian Dollar", "FJ$", "$", 2, "fj.svg", "0.2885"),
    ("FKP", "Falkland Islands Pound", "FK£", "£", 2, "fk.svg", "0.1000"),
    ("GBP", "British Pound", "£", "£", 2, "gb.svg", "0.1000"),
    ("GEL", "Georgian Lari", "GEL", "₾", 2, "ge.svg", "0.3462"),
    ("GHS", "Ghanaian Cedi", "GH₵", "GH₵", 2, "gh.svg", "1.987"),
    ("GIP", "Gibraltar Pound", "GIP", "£", 2, "gi.svg", "0.1000"),
    ("GMD", "Gambian Dalasi", "D", "D", 2, "gm.svg", "8.718"),
    ("GNF", "Guinean Franc", "FG", "FG", 0, "gn.svg", "1103"),
    ("GTQ", "Guatemalan Quetzal", "GTQ", "Q", 2, "gt.svg", "0.9936"),
    ("GYD", "Guyanese Dollar", "GY$", "$", 2, "gy.svg", "26.79"),
    ("HKD", "Hong Kong Dollar", "HK$", "$", 2, "hk.svg", "1"),
    ("HNL", "Honduran Lempira", "HNL", "L", 2, "hn.svg", "3.205"),
    ("HTG", "Haitian Gourde", "HTG", "G", 2, "ht.svg", "16.92"),
    ("HUF", "Hungarian Forint", "Ft", "Ft", 2, "hu.svg", "47.44"),
    ("IDR", "Indonesian Rupiah", "Rp", "Rp", 2, "id.svg", "2026"),
    ("ILS", "Israeli New Shekel", "₪", "₪", 2, "il.svg", "0.4744"),
    ("INR", "Indian Rupee", "₹", "₹", 2, "in.svg", "10.77"),
    ("IQD", "Iraqi Dinar", "IQD", "د.ع", 3, "iq.svg", "167.9"),
    ("IRR", "Iranian Rial", "IRR", "﷼", 2, "ir.svg", "5385"),
    ("ISK", "Icelandic Króna", "Ikr", "kr", 0, "is.svg", "17.56"),
    ("JMD", "Jamaican Dollar", "J$", "$", 2, "jm.svg", "20.13"),
    ("JOD", "Jordanian Dinar", "JD", "د.أ", 3, "jo.svg", "0.09090"),
    ("JPY", "Japanese Yen", "¥", "￥", 0, "jp.svg", "19.23"),
    ("KES", "Kenyan Shilling", "Ksh", "Ksh", 2, "ke.svg", "16.54"),
    ("KGS", "Kyrgyzstani Som", "KGS", "сом", 2, "kg.svg", "11.03"),
    ("KHR", "Cambodian Riel", "KHR", "៛", 2, "kh.svg", "519.2"),
    ("KMF", "Comorian Franc", "CF", "CF", 0, "km.svg", "58.33"),
    ("KPW", "North Korean Won", "KPW", "₩", 2, "kp.svg", "115.4"),
    ("KRW", "South Korean Won", "₩", "₩", 0, "kr.svg", "176.9"),
    ("KWD", "Kuwaiti Dinar", "KD", "د.ك", 3, "kw.svg", "0.03936"),
    ("KYD", "Cayman Islands Dollar", "CI$", "$", 2, "ky.svg", "0.1068"),
    ("KZT", "Kazakhstani Tenge", "KZT", "₸", 2, "kz.svg", "62.82"),
    ("LAK", "Lao Kip", "₭", "₭", 2, "la.svg", "2808"),
    ("LBP", "Lebanese Pound", "LB£", "ل.ل", 2, "lb.svg", "11470"),
    ("LKR", "Sri Lankan Rupee", "SLRs", "රු.", 2, "lk.svg", "37.82"),
    ("LRD", "Liberian Dollar", "L$", "$", 2, "lr.svg", "24.36"),
    ("LSL", "Lesotho Loti", "LSL", "L", 2, "ls.svg", "2.308"),
    ("LYD", "Libyan Dinar", "LD", "د.ل", 3, "ly.svg", "0.6154"),
    ("MAD", "Moroccan Dirham", "MAD", "د.م.", 2, "ma.svg", "1.269"),
    ("MDL", "Moldovan Leu", "MDL", "L", 2, "md.svg", "2.282"),
    ("MGA", "Malagasy Ariary", "MGA", "Ar", 2, "mg.svg", "589.7"),
    ("MKD", "Macedonian Denar", "MKD", "ден", 2, "mk.svg", "7.269"),
    ("MMK", "Myanmar Kyat", "MMK", "K", 2, "mm.svg", "269.2"),
    ("MNT", "Mongolian Tögrög", "MNT", "₮", 2, "mn.svg", "435.9"),
    ("MOP", "Macanese Pataca", "MOP$", "MOP$", 2, "mo.svg", "1.030"),
    ("MRU", "Mauritanian Ouguiya", "UM", "أ.م", 2, "mr.svg", "5.103"),
    ("MUR", "Mauritian Rupee", "MURs", "Rs", 2, "mu.svg", "5.897"),
    ("MVR", "Maldivian Rufiyaa", "MVR", "ރ.", 2, "mv.svg", "1.974"),
    ("MWK", "Malawian Kwacha", "MK", "MK", 2, "mw.svg", "222.4"),
    ("MXN", "Mexican Peso", "MX$", "$", 2, "mx.svg", "2.500"),
    ("MYR", "Malaysian Ringgit", "RM", "RM", 2, "my.svg", "0.5641"),
    ("MZN", "Mozambican Metical", "MTn", "MTn", 2, "mz.svg", "8.192"),
    ("NAD", "Namibian Dollar", "N$", "$", 2, "na.svg", "2.308"),
    ("NGN", "Nigerian Naira", "₦", "₦", 2, "ng.svg", "205.1"),
    ("NIO", "Nicaraguan Córdoba", "C$", "C$", 2, "ni.svg", "4.718"),
    ("NOK", "Norwegian Krone", "Nkr", "kr", 2, "no.svg", "1.397"),
    ("NPR", "Nepalese Rupee", "NPRs", "रु", 2, "np.svg", "17.18"),
    ("NZD", "New Zealand Dollar", "NZ$", "$", 2, "nz.svg", "0.2179"),
    ("OMR", "Omani Rial", "OMR", "ر.ع.", 3, "om.svg", "0.04936"),
    ("PAB", "Panamanian Balboa", "B/.", "B/.", 2, "pa.svg", "0.1282"),
    ("PEN", "Peruvian Sol", "S/", "S/", 2, "pe.svg", "0.4808"),
    ("PGK", "Papua New Guinean Kina", "K", "K", 2, "pg.svg", "0.5064"),
    ("PHP", "Philippine Peso", "₱", "₱", 2, "ph.svg", "7.372"),
    ("PKR", "Pakistani Rupee", "PKRs", "Rs", 2, "pk.svg", "35.64"),
    ("PLN", "Polish Złoty", "zł", "zł", 2, "pl.svg", "0.5128"),
    ("PYG", "Paraguayan Guaraní", "₲", "₲", 0, "py.svg", "1000"),
    ("QAR", "Qatari Riyal", "QR", "ر.ق", 2, "qa.svg", "0.4667"),
    ("RON", "Romanian Leu", "RON", "lei", 2, "ro.svg", "0.5897"),
    ("RSD", "Serbian Dinar", "din.", "дин.", 2, "rs.svg", "13.85"),
    ("RUB", "Russian Ruble", "RUB", "₽", 2, "ru.svg", "12.44"),
    ("RWF", "Rwandan Franc", "RWF", "FRw", 0, "rw.svg", "174.4"),
    ("SAR", "Saudi Riyal", "SR", "ر.س", 2, "sa.svg", "0.4808"),
    ("SBD", "Solomon Islands Dollar", "SI$", "$", 2, "sb.svg", "1.077"),
    ("SCR", "Seychellois Rupee", "SRe", "SR", 2, "sc.svg", "1.744"),
    ("SDG", "Sudanese Pound", "SDG", "ج.س.", 2, "sd.svg", "77.05"),
    ("SEK", "Swedish Krona", "Skr", "kr", 2, "se.svg", "1.359"),
    ("SGD", "Singapore Dollar", "S$", "$", 2, "sg.svg", "0.1705"),
    ("SHP", "Saint Helena Pound", "SHP", "£", 2, "sh.svg", "0.1000"),
    ("SLE", "Sierra Leonean Leone", "Le", "Le", 2, "sl.svg", "2.885"),
    ("SOS", "Somali Shilling", "Ssh", "Sh.So.", 2, "so.svg", "73.21"),
    ("SRD", "Surinamese Dollar", "SR$", "$", 2, "sr.svg", "4.359"),
    ("SSP", "South Sudanese Pound", "SSP", "£", 2, "ss.svg", "166.7"),
    ("STN", "São Tomé and Príncipe Dobra", "Db", "Db", 2, "st.svg", "2.897"),
    ("SVC", "Salvadoran Colón", "₡", "₡", 2, "sv.svg", "1.122"),
    ("SYP", "Syrian Pound", "SY£", "ل.س", 2, "sy.svg", "1667"),
    ("SZL", "Swazi Lilangeni", "E", "E", 2, "sz.svg", "2.308"),
    ("THB", "Thai Baht", "฿", "฿", 2, "th.svg", "4.423"),
    ("TJS", "Tajikistani Somoni", "TJS", "SM", 2, "tj.svg", "1.372"),
    ("TMT", "Turkmenistani Manat", "TMT", "m", 2, "tm.svg", "0.4487"),
    ("TND", "Tunisian Dinar", "DT", "د.ت", 3, "tn.svg", "0.3974"),
    ("TOP", "Tongan Paʻanga", "T$", "T$", 2, "to.svg", "0.3013"),
    ("TRY", "Turkish Lira", "TRY", "₺", 2, "tr.svg", "4.359"),
    ("TTD", "Trinidad and Tobago Dollar", "TT$", "$", 2, "tt.svg", "0.8692"),
    ("TWD", "New Taiwan Dollar", "NT$", "$", 2, "tw.svg", "4.141"),
    ("TZS", "Tanzanian Shilling", "TSh", "TSh", 2, "tz.svg", "346.2"),
    ("UAH", "Ukrainian Hryvnia", "UAH", "₴", 2, "ua.svg", "5.295"),
    ("UGX", "Ugandan Shilling", "USh", "USh", 0, "ug.svg", "471.8"),
    ("USD", "US Dollar", "$", "$", 2, "us.svg", "0.1282"),
    ("UYU", "Uruguayan Peso", "$U", "$", 2, "uy.svg", "5.256"),
    ("UZS", "Uzbekistani Som", "UZS", "soʻm", 2, "uz.svg", "1641"),
    ("VED", "Venezuelan Digital Bolívar", "Bs.D", "Bs.D", 2, "ve.svg", "5.769"),
    ("VES", "Venezuelan Sovereign Bolívar", "Bs.S", "Bs.S", 2, "ve.svg", "5.769"),
    ("VND", "Vietnamese Dong", "₫", "₫", 0, "vn.svg", "3244"),
    ("VUV", "Vanuatu Vatu", "VT", "VT", 0, "vu.svg", "15.26"),
    ("WST", "Samoan Tala", "WS$", "T", 2, "ws.svg", "0.3526"),
    ("XAF", "Central African CFA Franc", "FCFA", "FCFA", 0, "xaf.svg", "77.31"),
    ("XCD", "East Caribbean Dollar", "EC$", "$", 2, "xcd.svg", "0.3462"),
    ("XCG", "Caribbean Guilder", "Cg", "Cg", 2, "cw.svg", "0.2295"),
    ("XOF", "West African CFA Franc", "F CFA", "F CFA", 0, "xof.svg", "77.31"),
    ("XPF", "CFP Franc", "CFPF", "F", 0, "xpf.svg", "14.10"),
    ("YER", "Yemeni Rial", "YR", "ر.ي", 2, "ye.svg", "32.05"),
    ("ZAR", "South African Rand", "R", "R", 2, "za.svg", "2.308"),
    ("ZMW", "Zambian Kwacha", "ZK", "K", 2, "zm.svg", "3.397"),
    ("ZWG", "Zimbabwe Gold", "ZiG", "ZiG", 2, "zw.svg", "3.423"),
]

ROOT = pathlib.Path(__file__).resolve().parent.parent


def currency_table():
    table = {}
    for code, name, symbol, native, digits, image, rate in CURRENCIES:
        table[code] = {
            "code": code,
            "symbol": symbol,
            "name": name,
            "symbol_native": native,
            "decimal_digits": digits,
            "image": image,
            "rate": rate,
        }
    return table


def main():
    codes = [row[0] for row in CURRENCIES]
    assert codes == sorted(codes) and len(set(codes)) == len(codes), "codes must be sorted and unique"
    members = [
        json.dumps(code, ensure_ascii=False) + ":" + json.dumps(entry, ensure_ascii=False, separators=(",", ":"))
        for code, entry in currency_table().items()
    ]
    text = "{\n" + ",\n".join(members) + "\n}\n"
    (ROOT / "Language" / "Currency.json").write_text(text, encoding="utf-8")
    print(f"{len(members)} currencies")


if __name__ == "__main__":
    main()
