/*
 * Fills the caller's StreamItemLists from two constant name tables, in Swedish or Chinese. Both
 * public functions go through Build, which first copies one form of each name into the two name
 * lists, then makes the check box lists from those names, and then derives the value rows from the
 * determinand check boxes. The report view alone comes from outside, through the caller's reader.
 * Each list is cleared or assigned anew, so a later call in the other language or basis replaces
 * the earlier contents.
 */
#include "dialogs/stream_items_language.h"

namespace velda::frontend {

namespace {

// The BOD-basis and the COD-basis form of a name in each language.
struct NameRow {
    // Both forms of a language must be filled even when they are equal, because Build takes the
    // chosen field as it stands and does not fall back to the other. The texts are UTF-8.
    const char* swedish;
    const char* swedishCod;
    const char* chinese;
    const char* chineseCod;
};

// The place in the table is the determinand's number: entry k - 1 is determinand k, so rows must
// not be reordered. Only rows 2 and 4 differ between the BOD and COD basis. A row left out would
// still compile, but the last entry would hold null pointers, from which Build cannot make a
// string.
const NameRow DeterminandNames[44] = {
    {"BOD hos flyktiga fettsyror , VFA ", "BOD hos flyktiga fettsyror , VFA ", "挥发性脂肪酸BOD ",
     "挥发性脂肪酸BOD "},  // 1 VFA
    {"Löst BOD", "Löst nedbrytbar COD", "溶解性生物 BOD (soluble BOD)",
     "溶解性生物可降解COD (soluble degradable COD)"},  // 2 SolBOD
    {"Löst inert COD", "Löst inert COD", "溶解性生物不可降解COD (soluble nondegradable COD)",
     "溶解性生物不可降解COD (soluble nondegradable COD)"},  // 3 SolInertCOD
    {"Partikulär  BOD", "Partikulär  nedbrytbar COD", "颗粒性生物  BOD (particulate BOD)",
     "颗粒性生物可降解COD (particlate degradable COD)"},  // 4 PartBOD
    {"Partikulär  inert COD", "Partikulär  inert COD", "颗粒生物不可降解COD (particulate nondegradable COD)",
     "颗粒生物不可降解COD (particulate nondegradable COD)"},                                         // 5 PartInertCOD
    {"glödgnförlust", "glödgnförlust", "挥发性固体", "挥发性固体"},                                  // 6 VolS
    {"glödgnrest", "glödgnrest", "非挥发性固体", "非挥发性固体"},                                    // 7 NonVolS
    {"Ammonium", "Ammonium", "氨", "氨"},                                                            // 8 SolNH3
    {"Nitrat", "Nitrat", "硝酸盐", "硝酸盐"},                                                        // 9 SolNO3
    {"Löst organiskt N", "Löst organiskt N", "溶解性有机氮N", "溶解性有机氮N"},                      // 10 SolOrgN
    {"Partikulär organiskt N", "Partikulär organiskt N", "颗粒性有机氮N", "颗粒性有机氮N"},          // 11 PartOrgN
    {"Fosfor", "Fosfor", "磷酸盐", "磷酸盐"},                                                        // 12 SolPO4
    {"Löst syre", "Löst syre", "溶解氧", "溶解氧"},                                                  // 13 SolO2
    {"PHB i aktiva PAO", "PHB i aktiva PAO", "活去磷物中聚-β-羟基丁酸", "活去磷物中聚-β-羟基丁酸"},  // 14 PHBInVPRem
    {"PHB i icke aktiva PAO", "PHB i icke aktiva PAO", "非活去磷物中聚-β-羟基丁酸",
     "非活去磷物中聚-β-羟基丁酸"},                                                             // 15 PHBInNVPRem
    {"PolyP i aktiva PAO", "PolyP i aktiva PAO", "活聚磷菌中多磷酸盐", "活聚磷菌中多磷酸盐"},  // 16 PolyPInVPRem
    {"PolyP i icke aktiva PAO", "PolyP i icke aktiva PAO", "非活聚磷菌中多磷酸盐",
     "非活聚磷菌中多磷酸盐"},                                                                // 17 PolyPInNVPRem
    {"aktiva autotrofer", "aktiva autotrofer", "活自养菌", "活自养菌"},                      // 18 VAuto
    {"icke aktiva autotrofer", "icke aktiva autotrofer", "非活自养菌", "非活自养菌"},        // 19 NVAuto
    {"aktiva heterotrophs", "aktiva heterotrophs", "活异养菌", "活异养菌"},                  // 20 VHet
    {"icke aktiva heterotrophs", "icke aktiva heterotrophs", "非活异养菌", "非活异养菌"},    // 21 NVHet
    {"aktiva PAO", "aktiva PAO", "活性去磷物", "活性去磷物"},                                // 22 VPRem
    {"icke aktiva PAO", "icke aktiva PAO", "非活去磷物", "非活去磷物"},                      // 23 NVPRem
    {"metallhydroxid", "metallhydroxid", "金属氢氧物", "金属氢氧物"},                        // 24 MeOH
    {"Metallfosfat", "Metallfosfat", "金属磷酸盐", "金属磷酸盐"},                            // 25 MeP
    {"Alkalinitet", "Alkalinitet", "碱度", "碱度"},                                          // 26 Alkalinity
    {"Totalt lösta solids", "Totalt lösta solids", "总溶解固体", "总溶解固体"},              // 27 tds
    {"Nitrite", "Nitrite", "亚硝酸盐", "亚硝酸盐"},                                          // 28 NO2
    {"Löst metall", "Löst metall", "可溶性金属", "可溶性金属"},                              // 29 SolubleMetal
    {"glykogen i aktiva PAO", "glykogen i aktiva PAO", "活聚磷菌中糖原", "活聚磷菌中糖原"},  // 30 GlyViaPAO
    {"glykogen i icke aktiva PAO", "glykogen i icke aktiva PAO", "非活G细菌中糖原",
     "非活G细菌中糖原"},  // 31 GlyNViaPAO
    {"glykogen i aktiva G-bakterier", "glykogen i aktiva G-bakterier", "活G细菌中糖原",
     "活G细菌中糖原"},  // 32 GlyViaGBac
    {"glykogen i icke aktiva G-bakterier", "glykogen i icke aktiva G-bakterier", "非活G细菌中糖原原",
     "非活G细菌中糖原原"},                                                                 // 33 GlyNViaGBac
    {"aktiva G-bakterier", "aktiva G-bakterier", "活G细菌", "活G细菌"},                    // 34 XVIG
    {"icke aktiva G-bakterier", "icke aktiva G-bakterier", "非活G细菌菌", "非活G细菌菌"},  // 35 XNVG
    {"PHA i aktiva G-bakterier", "PHA i aktiva G-bakterier", "活G细菌中聚羟基烷酸酯",
     "活G细菌中聚羟基烷酸酯"},  // 36 PHVG
    {"PHA i icke aktiva G-bakterier", "PHA i icke aktiva G-bakterier", "非活G细菌中聚羟基烷酸酯",
     "非活G细菌中聚羟基烷酸酯"},                                                                           // 37 PHNG
    {"Löst organiskt kol", "Löst organiskt kol", "溶解性有机碳", "溶解性有机碳"},                          // 38 DOC
    {"Löst inert organiskt kväve", "Löst inert organiskt kväve", "溶解不降解有机氮", "溶解不降解有机氮"},  // 39 sndon
    {"Partikulär  inert organiskt kväve", "Partikulär  inert organiskt kväve", "颗粒不可降解有机氮",
     "颗粒不可降解有机氮"},  // 40 xndon
    {"Partikulär  degradable phosphorus", "Partikulär  degradable phosphorus", "颗粒性可降解磷",
     "颗粒性可降解磷"},  // 41 xpo4
    {"Partikulär  inert phosphorus", "Partikulär  inert phosphorus", "颗粒性不可降解磷",
     "颗粒性不可降解磷"},  // 42 xndpo4
    {"Löst degradable org. phosphorus", "Löst degradable org. phosphorus", "溶解性生物可降解有机磷",
     "溶解性生物可降解有机磷"},                                                                  // 43 sorgpo4
    {"Löst inert phosphorus", "Löst inert phosphorus", "溶解性不可降解磷", "溶解性不可降解磷"},  // 44 sorgndpo4
};

// Numbered by place like the table above, in the summaries' own order: ammonium is summary 4 but
// determinand 8. Only row 2 changes with the basis.
const NameRow SummaryNames[8] = {
    {"Totalt SS", "Totalt SS", "总SS", "总SS"},                  // 1 TotalSS
    {"Totalt BOD", "nedbrytbar COD", "总BOD", "生物可降解COD"},  // 2 TotalBOD
    {"Totalt COD", "Totalt COD", "总COD", "总COD"},              // 3 TotalCOD
    {"Ammonium", "Ammonium", "氨", "氨"},                        // 4 TotalAmmonia
    {"Nitrat", "Nitrat", "硝酸盐", "硝酸盐"},                    // 5 TotalNitrate
    {"Fosfor", "Fosfor", "磷酸盐", "磷酸盐"},                    // 6 TotalPhosphate
    {"Totalt P", "Totalt P", "总磷P", "总磷P"},                  // 7 TotalP
    {"Totalt N", "Totalt N", "总氮N", "总氮N"},                  // 8 TotalN
};

// The two labels that are the same on either basis. Their unit is part of the text, whereas the
// names of the tables get theirs appended in Build.
struct Labels {
    const char* flow;
    const char* temperature;
};

// Makes one enabled check box row; fields not set here keep the defaults of DialogItem. The order
// is narrowed to 16 bits, which the Orders used here, 1 to 47, fit easily.
DialogItem CheckBox(int order, const std::string& prompt)
{
    DialogItem item;
    item.Order = static_cast<std::int16_t>(order);
    item.ControlType = std::string(DialogControlType::Checkbox);
    item.Prompt = prompt;
    item.ItemEnabled = true;
    return item;
}

// The order of the steps matters: the selections read the name lists, and the value rows read
// determinandSelection, so each must be filled before it is used.
void Build(StreamItemLists& lists, bool cod, bool swedish, const DialogReader& readDialog)
{
    const Labels labels = swedish ? Labels{"Flöde (m³/h)", "Temperatur (°C)"} : Labels{"流量 (m3/h)", "温度 (°C)"};
    // Chooses one of the four forms of a row. With cod true and swedish false, summary row 2 gives
    // its chineseCod text; with both false it gives the plain chinese one.
    auto pick = [cod, swedish](const NameRow& row) {
        return std::string(swedish ? (cod ? row.swedishCod : row.swedish) : (cod ? row.chineseCod : row.chinese));
    };
    lists.determinandNames.clear();
    for (const NameRow& row : DeterminandNames)
        lists.determinandNames.push_back(pick(row));
    lists.summaryNames.clear();
    for (const NameRow& row : SummaryNames)
        lists.summaryNames.push_back(pick(row));

    // Added only to the prompts, so the name lists stay without a unit: "Nitrat" is stored as a
    // name and shown as "Nitrat (mg/l)".
    const std::string unit = " (mg/l)";
    lists.summarySelection.clear();
    lists.summarySelection.push_back(CheckBox(1, labels.flow));
    // Flow holds Order 1, so summary t gets Order t + 1: the first gets 2 and the eighth 9.
    for (int t = 1; t <= 8; ++t)
        lists.summarySelection.push_back(CheckBox(t + 1, lists.summaryNames[static_cast<std::size_t>(t - 1)] + unit));

    lists.determinandSelection.clear();
    lists.determinandSelection.push_back(CheckBox(1, labels.flow));
    lists.determinandSelection.push_back(CheckBox(2, labels.temperature));
    lists.determinandSelection.push_back(CheckBox(3, "pH"));
    // Three boxes come first, so determinand k gets Order k + 3: ammonium, number 8, gets 11, and
    // the last one gets 47.
    for (int k = 1; k <= 44; ++k)
        lists.determinandSelection.push_back(
            CheckBox(k + 3, lists.determinandNames[static_cast<std::size_t>(k - 1)] + unit));

    // The determinands of the combined list carry the Orders 3 to 46, the
    // determinand's index + 2, as the list's readers expect.
    lists.combinedSelection.assign(lists.determinandSelection.begin(), lists.determinandSelection.begin() + 3);
    // The summaries follow flow, temperature and pH here, so their Orders run from 4 to 11 and not
    // from 2 to 9 as in summarySelection.
    for (int t = 1; t <= 8; ++t)
        lists.combinedSelection.push_back(CheckBox(t + 3, lists.summaryNames[static_cast<std::size_t>(t - 1)] + unit));
    // Place and Order differ in this part: ammonium, determinand 8, stands at index 18, after
    // three leading boxes, eight summaries and seven determinands, and carries Order 10.
    for (int k = 1; k <= 44; ++k)
        lists.combinedSelection.push_back(
            CheckBox(k + 2, lists.determinandNames[static_cast<std::size_t>(k - 1)] + unit));

    lists.initialValues.clear();
    // One value row for each determinand check box, with the same Order and prompt, so that both
    // lists run in step, 47 rows each.
    for (const DialogItem& box : lists.determinandSelection) {
        DialogItem row;
        row.Order = box.Order;
        row.Prompt = box.Prompt;
        row.ControlType = std::string(DialogControlType::EditboxReal);
        row.Chars = 8;
        row.NumberOfAllowableValues = 0;
        row.Validate = 0;
        row.ItemEnabled = true;
        // Orders 1 to 3 are flow, temperature and pH, shown with two decimals; the concentrations
        // from Order 4 on get three.
        row.DecimalPlaces = box.Order <= 3 ? 2 : 3;
        lists.initialValues.push_back(row);
    }

    // Cleared before the test, so that without a reader the list ends empty instead of keeping an
    // earlier call's rows. Calling an empty std::function would throw, hence the test.
    lists.reportView.clear();
    if (readDialog)
        readDialog(15030, 0, lists.reportView);
}

}  // namespace

// The third argument of Build picks the language: true for Swedish.
void BuildSwedishStreamItems(StreamItemLists& lists, bool codModelsInUse, const DialogReader& readDialog)
{
    Build(lists, codModelsInUse, true, readDialog);
}

// Passing false means Chinese; Build knows no third language.
void BuildChineseStreamItems(StreamItemLists& lists, bool codModelsInUse, const DialogReader& readDialog)
{
    Build(lists, codModelsInUse, false, readDialog);
}

}  // namespace velda::frontend
