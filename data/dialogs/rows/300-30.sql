-- Trickling filter, simple model: sewage calibration (owner 300, dialog 30).
-- DialogInfo: owner, dialog, Order, ControlType, Prompt, Chars, NumberOfAllowableValues,
--             DecimalPlaces, Validate, LowerLimit, UpperLimit.
INSERT INTO DialogInfo VALUES (300, 30, 1, 'EDITBOX_REAL', 'Reference temperature (°C)', 10, 0, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (300, 30, 2, 'EDITBOX_REAL', 'Max specific heterotroph growth rate (1/h)', 10, 0, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (300, 30, 3, 'EDITBOX_REAL', 'Heterotroph growth temp coeff', 10, 0, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (300, 30, 4, 'EDITBOX_REAL', 'Max specific autotroph growth rate (1/h)', 10, 0, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (300, 30, 5, 'EDITBOX_REAL', 'Autotroph growth temp coeff', 10, 0, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (300, 30, 6, 'EDITBOX_REAL', 'Degradation rate of solids', 10, 0, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (300, 30, 7, 'EDITBOX_REAL', 'Adsorption coefficient K', 10, 0, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (300, 30, 8, 'EDITBOX_REAL', 'Adsorption coefficient h', 10, 0, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (300, 30, 9, 'EDITBOX_REAL', 'Half-rate constant, BOD (mg/l)', 10, 0, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (300, 30, 10, 'EDITBOX_REAL', 'Half-rate constant, O2 (het) (mg/l)', 10, 0, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (300, 30, 11, 'EDITBOX_REAL', 'Half-rate constant, NH3 (mg/l)', 10, 0, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (300, 30, 12, 'EDITBOX_REAL', 'Half-rate constant, O2 (aut) (mg/l)', 10, 0, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (300, 30, 13, 'EDITBOX_REAL', 'Viability ratio (het)', 10, 0, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (300, 30, 14, 'EDITBOX_REAL', 'Viability ratio (aut)', 10, 0, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (300, 30, 15, 'EDITBOX_REAL', 'Heterotroph yield (per BOD)', 10, 0, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (300, 30, 16, 'EDITBOX_REAL', 'Autotroph yield (per NH3)', 10, 0, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (300, 30, 17, 'EDITBOX_REAL', 'O2 used per BOD removed', 10, 0, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (300, 30, 18, 'EDITBOX_REAL', 'O2 used per NH3 oxidised', 10, 0, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (300, 30, 19, 'EDITBOX_REAL', 'NO3 formed per NH3 oxidised', 10, 0, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (300, 30, 20, 'COMBOBOX', 'Equilibrium dissolved oxygen', 30, 2, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (300, 30, 21, 'EDITBOX_REAL', 'Equilibrium dissolved oxygen (mg/l)', 10, 0, -1, 0, 0, 0);

-- DialogInfoAllowableValue: owner, dialog, item Order, AllowableValueID, Value, Action.
INSERT INTO DialogInfoAllowableValue VALUES (300, 30, 20, 1, 'Calculate', 0);
INSERT INTO DialogInfoAllowableValue VALUES (300, 30, 20, 2, 'Use the value below', 0);
