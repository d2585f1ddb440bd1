#include "Misc/ResourcesManager.h"

// The language names (lower case, ISO 8859-1) and country names (upper case)
// that C runtime locale names are made of, with their codes. The rows for
// Chinese give locale parts of their own, and the country rows ending in " S"
// serve names such as "Hong Kong S.A.R." cut at their first point.

namespace VRQ {
namespace Data {

namespace {

struct Row {
  const char* name;
  const char* code;
};

}  // namespace

void ResourcesManager::initializeLanguageMap() {
  static const Row rows[] = {
      {"afar", "aa"}, {"abkhazian", "ab"}, {"afrikaans", "af"}, {"amharic", "am"}, {"arabic", "ar"},
      {"assamese", "as"}, {"aymara", "ay"}, {"azerbaijani", "az"}, {"bashkir", "ba"}, {"byelorussian", "be"},
      {"bulgarian", "bg"}, {"bihari", "bh"}, {"bislama", "bi"}, {"bengali; bangla", "bn"}, {"tibetan", "bo"},
      {"breton", "br"}, {"catalan", "ca"}, {"corsican", "co"}, {"czech", "cs"}, {"welsh", "cy"}, {"danish", "da"},
      {"german", "de"}, {"bhutani", "dz"}, {"greek", "el"}, {"english", "en"}, {"esperanto", "eo"},
      {"spanish", "es"}, {"estonian", "et"}, {"basque", "eu"}, {"persian", "fa"}, {"finnish", "fi"}, {"fiji", "fj"},
      {"faroese", "fo"}, {"french", "fr"}, {"frisian", "fy"}, {"irish", "ga"}, {"scots gaelic", "gd"},
      {"galician", "gl"}, {"guarani", "gn"}, {"gujarati", "gu"}, {"hausa", "ha"}, {"hebrew (formerly iw)", "he"},
      {"hindi", "hi"}, {"croatian", "hr"}, {"hungarian", "hu"}, {"armenian", "hy"}, {"interlingua", "ia"},
      {"indonesian (formerly in)", "id"}, {"interlingue", "ie"}, {"inupiak", "ik"}, {"icelandic", "is"},
      {"italian", "it"}, {"inuktitut", "iu"}, {"japanese", "ja"}, {"javanese", "jw"}, {"georgian", "ka"},
      {"kazakh", "kk"}, {"greenlandic", "kl"}, {"cambodian", "km"}, {"kannada", "kn"}, {"korean", "ko"},
      {"kashmiri", "ks"}, {"kurdish", "ku"}, {"kirghiz", "ky"}, {"latin", "la"}, {"lingala", "ln"},
      {"laothian", "lo"}, {"lithuanian", "lt"}, {"latvian, lettish", "lv"}, {"malagasy", "mg"}, {"maori", "mi"},
      {"macedonian", "mk"}, {"malayalam", "ml"}, {"mongolian", "mn"}, {"moldavian", "mo"}, {"marathi", "mr"},
      {"malay", "ms"}, {"maltese", "mt"}, {"burmese", "my"}, {"nauru", "na"}, {"nepali", "ne"}, {"dutch", "nl"},
      {"norwegian", "no"}, {"norwegian (bokm\xE5""l)", "nb"}, {"norwegian (nynorsk)", "nn"}, {"occitan", "oc"},
      {"(afan) oromo", "om"}, {"oriya", "or"}, {"punjabi", "pa"}, {"polish", "pl"}, {"pashto, pushto", "ps"},
      {"portuguese", "pt"}, {"quechua", "qu"}, {"rhaeto-romance", "rm"}, {"kirundi", "rn"}, {"romanian", "ro"},
      {"russian", "ru"}, {"kinyarwanda", "rw"}, {"sanskrit", "sa"}, {"sindhi", "sd"}, {"sangho", "sg"},
      {"serbo-croatian", "sh"}, {"sinhalese", "si"}, {"slovak", "sk"}, {"slovenian", "sl"}, {"samoan", "sm"},
      {"shona", "sn"}, {"somali", "so"}, {"albanian", "sq"}, {"serbian", "sr"}, {"siswati", "ss"}, {"sesotho", "st"},
      {"sundanese", "su"}, {"swedish", "sv"}, {"swahili", "sw"}, {"tamil", "ta"}, {"telugu", "te"}, {"tajik", "tg"},
      {"thai", "th"}, {"tigrinya", "ti"}, {"turkmen", "tk"}, {"tagalog", "tl"}, {"setswana", "tn"}, {"tonga", "to"},
      {"turkish", "tr"}, {"tsonga", "ts"}, {"tatar", "tt"}, {"twi", "tw"}, {"uighur", "ug"}, {"ukrainian", "uk"},
      {"urdu", "ur"}, {"uzbek", "uz"}, {"vietnamese", "vi"}, {"volapuk", "vo"}, {"wolof", "wo"}, {"xhosa", "xh"},
      {"yiddish (formerly ji)", "yi"}, {"yoruba", "yo"}, {"zhuang", "za"}, {"chinese", "zh_CN"},
      {"chinese (simplified)", "zh_CN"}, {"chinese (traditional)", "zh"}, {"taiwan", "zh"}, {"zulu", "zu"}};
  for (const Row& row : rows) languageMap_.insert(std::make_pair(std::string(row.name), std::string(row.code)));
}

void ResourcesManager::initializeCountryMap() {
  static const Row rows[] = {
      {"AFGHANISTAN", "AF"}, {"ALAND ISLANDS", "AX"}, {"ALBANIA", "AL"}, {"ALGERIA", "DZ"}, {"AMERICAN SAMOA", "AS"},
      {"ANDORRA", "AD"}, {"ANGOLA", "AO"}, {"ANGUILLA", "AI"}, {"ANTARCTICA", "AQ"}, {"ANTIGUA AND BARBUDA", "AG"},
      {"ARGENTINA", "AR"}, {"ARMENIA", "AM"}, {"ARUBA", "AW"}, {"AUSTRALIA", "AU"}, {"AUSTRIA", "AT"},
      {"AZERBAIJAN", "AZ"}, {"BAHAMAS", "BS"}, {"BAHRAIN", "BH"}, {"BANGLADESH", "BD"}, {"BARBADOS", "BB"},
      {"BELARUS", "BY"}, {"BELGIUM", "BE"}, {"BELIZE", "BZ"}, {"BENIN", "BJ"}, {"BERMUDA", "BM"}, {"BHUTAN", "BT"},
      {"BOLIVIA", "BO"}, {"BOSNIA AND HERZEGOVINA", "BA"}, {"BOTSWANA", "BW"}, {"BOUVET ISLAND", "BV"},
      {"BRAZIL", "BR"}, {"BRITISH INDIAN OCEAN TERRITORY", "IO"}, {"BRUNEI DARUSSALAM", "BN"}, {"BULGARIA", "BG"},
      {"BURKINA FASO", "BF"}, {"BURUNDI", "BI"}, {"CAMBODIA", "KH"}, {"CAMEROON", "CM"}, {"CANADA", "CA"},
      {"CAPE VERDE", "CV"}, {"CAYMAN ISLANDS", "KY"}, {"CENTRAL AFRICAN REPUBLIC", "CF"}, {"CHAD", "TD"},
      {"CHILE", "CL"}, {"CHINA", "CN"}, {"CHRISTMAS ISLAND", "CX"}, {"COCOS (KEELING) ISLANDS", "CC"},
      {"COLOMBIA", "CO"}, {"COMOROS", "KM"}, {"CONGO", "CG"}, {"CONGO, THE DEMOCRATIC REPUBLIC OF THE", "CD"},
      {"COOK ISLANDS", "CK"}, {"COSTA RICA", "CR"}, {"COTE D'IVOIRE", "CI"}, {"CROATIA", "HR"}, {"CUBA", "CU"},
      {"CYPRUS", "CY"}, {"CZECH REPUBLIC", "CZ"}, {"DENMARK", "DK"}, {"DJIBOUTI", "DJ"}, {"DOMINICA", "DM"},
      {"DOMINICAN REPUBLIC", "DO"}, {"ECUADOR", "EC"}, {"EGYPT", "EG"}, {"EL SALVADOR", "SV"},
      {"EQUATORIAL GUINEA", "GQ"}, {"ERITREA", "ER"}, {"ESTONIA", "EE"}, {"ETHIOPIA", "ET"},
      {"FALKLAND ISLANDS (MALVINAS)", "FK"}, {"FAROE ISLANDS", "FO"}, {"FIJI", "FJ"}, {"FINLAND", "FI"},
      {"FRANCE", "FR"}, {"FRENCH GUIANA", "GF"}, {"FRENCH POLYNESIA", "PF"}, {"FRENCH SOUTHERN TERRITORIES", "TF"},
      {"GABON", "GA"}, {"GAMBIA", "GM"}, {"GEORGIA", "GE"}, {"GERMANY", "DE"}, {"GHANA", "GH"}, {"GIBRALTAR", "GI"},
      {"GREECE", "GR"}, {"GREENLAND", "GL"}, {"GRENADA", "GD"}, {"GUADELOUPE", "GP"}, {"GUAM", "GU"},
      {"GUATEMALA", "GT"}, {"GUINEA", "GN"}, {"GUINEA-BISSAU", "GW"}, {"GUYANA", "GY"}, {"HAITI", "HT"},
      {"HEARD ISLAND AND MCDONALD ISLANDS", "HM"}, {"HOLY SEE (VATICAN CITY STATE)", "VA"}, {"HONDURAS", "HN"},
      {"HONG KONG", "HK"}, {"HONG KONG S", "HK"}, {"HUNGARY", "HU"}, {"ICELAND", "IS"}, {"INDIA", "IN"},
      {"INDONESIA", "ID"}, {"IRAN, ISLAMIC REPUBLIC OF", "IR"}, {"IRAQ", "IQ"}, {"IRELAND", "IE"}, {"ISRAEL", "IL"},
      {"ITALY", "IT"}, {"JAMAICA", "JM"}, {"JAPAN", "JP"}, {"JORDAN", "JO"}, {"KAZAKHSTAN", "KZ"}, {"KENYA", "KE"},
      {"KIRIBATI", "KI"}, {"KOREA", "KR"}, {"KOREA, DEMOCRATIC PEOPLE'S REPUBLIC OF", "KP"},
      {"KOREA, REPUBLIC OF", "KR"}, {"KUWAIT", "KW"}, {"KYRGYZSTAN", "KG"},
      {"LAO PEOPLE'S DEMOCRATIC REPUBLIC", "LA"}, {"LATVIA", "LV"}, {"LEBANON", "LB"}, {"LESOTHO", "LS"},
      {"LIBERIA", "LR"}, {"LIBYAN ARAB JAMAHIRIYA", "LY"}, {"LIECHTENSTEIN", "LI"}, {"LITHUANIA", "LT"},
      {"LUXEMBOURG", "LU"}, {"MACAO", "MO"}, {"MACAO S", "MO"}, {"MACAU", "MO"}, {"MACAU S", "MO"},
      {"MACEDONIA, THE FORMER YUGOSLAV REPUBLIC OF", "MK"}, {"MADAGASCAR", "MG"}, {"MALAWI", "MW"},
      {"MALAYSIA", "MY"}, {"MALDIVES", "MV"}, {"MALI", "ML"}, {"MALTA", "MT"}, {"MARSHALL ISLANDS", "MH"},
      {"MARTINIQUE", "MQ"}, {"MAURITANIA", "MR"}, {"MAURITIUS", "MU"}, {"MAYOTTE", "YT"}, {"MEXICO", "MX"},
      {"MICRONESIA, FEDERATED STATES OF", "FM"}, {"MOLDOVA, REPUBLIC OF", "MD"}, {"MONACO", "MC"},
      {"MONGOLIA", "MN"}, {"MONTSERRAT", "MS"}, {"MOROCCO", "MA"}, {"MOZAMBIQUE", "MZ"}, {"MYANMAR", "MM"},
      {"NAMIBIA", "NA"}, {"NAURU", "NR"}, {"NEPAL", "NP"}, {"NETHERLANDS", "NL"}, {"NETHERLANDS ANTILLES", "AN"},
      {"NEW CALEDONIA", "NC"}, {"NEW ZEALAND", "NZ"}, {"NICARAGUA", "NI"}, {"NIGER", "NE"}, {"NIGERIA", "NG"},
      {"NIUE", "NU"}, {"NORFOLK ISLAND", "NF"}, {"NORTHERN MARIANA ISLANDS", "MP"}, {"NORWAY", "NO"}, {"OMAN", "OM"},
      {"PAKISTAN", "PK"}, {"PALAU", "PW"}, {"PALESTINIAN TERRITORY, OCCUPIED", "PS"}, {"PANAMA", "PA"},
      {"PAPUA NEW GUINEA", "PG"}, {"PARAGUAY", "PY"}, {"PEOPLE'S REPUBLIC OF CHINA", "CN"}, {"PERU", "PE"},
      {"PHILIPPINES", "PH"}, {"PITCAIRN", "PN"}, {"POLAND", "PL"}, {"PORTUGAL", "PT"}, {"PUERTO RICO", "PR"},
      {"QATAR", "QA"}, {"REUNION", "RE"}, {"ROMANIA", "RO"}, {"RUSSIAN FEDERATION", "RU"}, {"RUSSIA", "RU"},
      {"RWANDA", "RW"}, {"SAINT HELENA", "SH"}, {"SAINT KITTS AND NEVIS", "KN"}, {"SAINT LUCIA", "LC"},
      {"SAINT PIERRE AND MIQUELON", "PM"}, {"SAINT VINCENT AND THE GRENADINES", "VC"}, {"SAMOA", "WS"},
      {"SAN MARINO", "SM"}, {"SAO TOME AND PRINCIPE", "ST"}, {"SAUDI ARABIA", "SA"}, {"SENEGAL", "SN"},
      {"SERBIA AND MONTENEGRO", "CS"}, {"SEYCHELLES", "SC"}, {"SIERRA LEONE", "SL"}, {"SINGAPORE", "SG"},
      {"SLOVAKIA", "SK"}, {"SLOVENIA", "SI"}, {"SOLOMON ISLANDS", "SB"}, {"SOMALIA", "SO"}, {"SOUTH AFRICA", "ZA"},
      {"SOUTH GEORGIA AND THE SOUTH SANDWICH ISLANDS", "GS"}, {"SPAIN", "ES"}, {"SRI LANKA", "LK"}, {"SUDAN", "SD"},
      {"SURINAME", "SR"}, {"SVALBARD AND JAN MAYEN", "SJ"}, {"SWAZILAND", "SZ"}, {"SWEDEN", "SE"},
      {"SWITZERLAND", "CH"}, {"SYRIAN ARAB REPUBLIC", "SY"}, {"TAIWAN", "TW"}, {"TAIWAN, PROVINCE OF CHINA", "TW"},
      {"TAJIKISTAN", "TJ"}, {"TANZANIA, UNITED REPUBLIC OF", "TZ"}, {"THAILAND", "TH"}, {"TIMOR-LESTE", "TL"},
      {"TOGO", "TG"}, {"TOKELAU", "TK"}, {"TONGA", "TO"}, {"TRINIDAD AND TOBAGO", "TT"}, {"TUNISIA", "TN"},
      {"TURKEY", "TR"}, {"TURKMENISTAN", "TM"}, {"TURKS AND CAICOS ISLANDS", "TC"}, {"TUVALU", "TV"},
      {"UGANDA", "UG"}, {"UKRAINE", "UA"}, {"UNITED ARAB EMIRATES", "AE"}, {"UNITED KINGDOM", "GB"},
      {"UNITED STATES", "US"}, {"UNITED STATES MINOR OUTLYING ISLANDS", "UM"}, {"URUGUAY", "UY"},
      {"UZBEKISTAN", "UZ"}, {"VANUATU", "VU"}, {"VENEZUELA", "VE"}, {"VIET NAM", "VN"},
      {"VIRGIN ISLANDS, BRITISH", "VG"}, {"VIRGIN ISLANDS, U.S.", "VI"}, {"WALLIS AND FUTUNA", "WF"},
      {"WESTERN SAHARA", "EH"}, {"YEMEN", "YE"}, {"ZAMBIA", "ZM"}, {"ZIMBABWE", "ZW"}};
  for (const Row& row : rows) countryMap_.insert(std::make_pair(std::string(row.name), std::string(row.code)));
}

}  // namespace Data
}  // namespace VRQ
