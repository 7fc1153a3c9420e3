-- CSBR tank on the own BOD model: sewage calibration (owner 2000, dialog 30, help 2030). Value p of the curve list is settling curve p.
-- DialogInfo: owner, dialog, Order, ControlType, Prompt, Chars, NumberOfAllowableValues,
--             DecimalPlaces, Validate, LowerLimit, UpperLimit.
INSERT INTO DialogInfo VALUES (2000, 30, 1, 'COMBOBOX', 'Settling curve', 30, 4, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (2000, 30, 2, 'EDITBOX_REAL', 'SSVI (ml/g)', 10, 0, -1, -1, 0, 1000);
INSERT INTO DialogInfo VALUES (2000, 30, 3, 'EDITBOX_REAL', 'Vesilind velocity (m/h)', 10, 0, -1, -1, -100, 100);
INSERT INTO DialogInfo VALUES (2000, 30, 4, 'EDITBOX_REAL', 'Maximum velocity (m/h)', 10, 0, -1, -1, -100, 100);
INSERT INTO DialogInfo VALUES (2000, 30, 5, 'EDITBOX_REAL', 'Hindered settling parameter (m³/g)', 10, 0, -1, -1, 0, 10);
INSERT INTO DialogInfo VALUES (2000, 30, 6, 'EDITBOX_REAL', 'Discrete settling parameter (m³/g)', 10, 0, -1, -1, 0, 10);
INSERT INTO DialogInfo VALUES (2000, 30, 7, 'EDITBOX_REAL', 'Onset of flocculation (mg/l)', 10, 0, -1, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (2000, 30, 8, 'EDITBOX_REAL', 'Nonsettleable fraction', 10, 0, -1, -1, 0, 1);
INSERT INTO DialogInfo VALUES (2000, 30, 9, 'EDITBOX_REAL', 'Heterotroph maximum growth rate (1/h)', 10, 0, 4, 0, 0, 0);
INSERT INTO DialogInfo VALUES (2000, 30, 10, 'EDITBOX_REAL', 'Heterotroph growth temperature coefficient', 10, 0, 4, 0, 0, 0);
INSERT INTO DialogInfo VALUES (2000, 30, 11, 'EDITBOX_REAL', 'Autotroph maximum growth rate (1/h)', 10, 0, 4, 0, 0, 0);
INSERT INTO DialogInfo VALUES (2000, 30, 12, 'EDITBOX_REAL', 'Autotroph growth temperature coefficient', 10, 0, 4, 0, 0, 0);
INSERT INTO DialogInfo VALUES (2000, 30, 13, 'EDITBOX_REAL', 'Reference temperature (°C)', 10, 0, 4, 0, 0, 0);
INSERT INTO DialogInfo VALUES (2000, 30, 14, 'EDITBOX_REAL', 'BOD half-rate constant (mg/l)', 10, 0, 4, 0, 0, 0);
INSERT INTO DialogInfo VALUES (2000, 30, 15, 'EDITBOX_REAL', 'Oxygen half-rate constant, heterotrophs (mg/l)', 10, 0, 4, 0, 0, 0);
INSERT INTO DialogInfo VALUES (2000, 30, 16, 'EDITBOX_REAL', 'Oxygen half-rate constant, autotrophs (mg/l)', 10, 0, 4, 0, 0, 0);
INSERT INTO DialogInfo VALUES (2000, 30, 17, 'EDITBOX_REAL', 'Ammonia half-rate constant (mg/l)', 10, 0, 4, 0, 0, 0);
INSERT INTO DialogInfo VALUES (2000, 30, 18, 'EDITBOX_REAL', 'Nitrate half-rate constant (mg/l)', 10, 0, 4, 0, 0, 0);
INSERT INTO DialogInfo VALUES (2000, 30, 19, 'EDITBOX_REAL', 'Heterotroph yield', 10, 0, 4, 0, 0, 0);
INSERT INTO DialogInfo VALUES (2000, 30, 20, 'EDITBOX_REAL', 'Autotroph yield', 10, 0, 4, 0, 0, 0);
INSERT INTO DialogInfo VALUES (2000, 30, 21, 'EDITBOX_REAL', 'Yield on nitrate', 10, 0, 4, 0, 0, 0);
INSERT INTO DialogInfo VALUES (2000, 30, 22, 'EDITBOX_REAL', 'Oxygen per BOD', 10, 0, 4, 0, 0, 0);
INSERT INTO DialogInfo VALUES (2000, 30, 23, 'EDITBOX_REAL', 'Heterotroph decay rate (1/h)', 10, 0, 4, 0, 0, 0);
INSERT INTO DialogInfo VALUES (2000, 30, 24, 'EDITBOX_REAL', 'Minimum heterotroph decay rate (1/h)', 10, 0, 4, 0, 0, 0);
INSERT INTO DialogInfo VALUES (2000, 30, 25, 'EDITBOX_REAL', 'Autotroph decay rate (1/h)', 10, 0, 4, 0, 0, 0);
INSERT INTO DialogInfo VALUES (2000, 30, 26, 'EDITBOX_REAL', 'Minimum autotroph decay rate (1/h)', 10, 0, 4, 0, 0, 0);
INSERT INTO DialogInfo VALUES (2000, 30, 27, 'EDITBOX_REAL', 'Heterotroph death rate (1/h)', 10, 0, 4, 0, 0, 0);
INSERT INTO DialogInfo VALUES (2000, 30, 28, 'EDITBOX_REAL', 'Heterotroph death temperature coefficient', 10, 0, 4, 0, 0, 0);
INSERT INTO DialogInfo VALUES (2000, 30, 29, 'EDITBOX_REAL', 'Autotroph death rate (1/h)', 10, 0, 4, 0, 0, 0);
INSERT INTO DialogInfo VALUES (2000, 30, 30, 'EDITBOX_REAL', 'Autotroph death temperature coefficient', 10, 0, 4, 0, 0, 0);
INSERT INTO DialogInfo VALUES (2000, 30, 31, 'EDITBOX_REAL', 'Maintenance rate (1/h)', 10, 0, 4, 0, 0, 0);
INSERT INTO DialogInfo VALUES (2000, 30, 32, 'EDITBOX_REAL', 'Hydrolysis rate (1/h)', 10, 0, 4, 0, 0, 0);
INSERT INTO DialogInfo VALUES (2000, 30, 33, 'EDITBOX_REAL', 'Hydrolysis temperature coefficient', 10, 0, 4, 0, 0, 0);
INSERT INTO DialogInfo VALUES (2000, 30, 34, 'EDITBOX_REAL', 'Hydrolysis half-rate constant', 10, 0, 4, 0, 0, 0);
INSERT INTO DialogInfo VALUES (2000, 30, 35, 'EDITBOX_REAL', 'Heterotroph enzyme constant', 10, 0, 4, 0, 0, 0);
INSERT INTO DialogInfo VALUES (2000, 30, 36, 'EDITBOX_REAL', 'Autotroph enzyme constant', 10, 0, 4, 0, 0, 0);
INSERT INTO DialogInfo VALUES (2000, 30, 37, 'EDITBOX_REAL', 'BOD per nitrate', 10, 0, 4, 0, 0, 0);
INSERT INTO DialogInfo VALUES (2000, 30, 38, 'EDITBOX_REAL', 'Nitrogen in cells (%)', 10, 0, 4, 0, 0, 0);

-- DialogInfoAllowableValue: owner, dialog, item Order, AllowableValueID, Value, Action.
INSERT INTO DialogInfoAllowableValue VALUES (2000, 30, 1, 1, 'Entered velocities and exponents', 0);
INSERT INTO DialogInfoAllowableValue VALUES (2000, 30, 1, 2, 'From SSVI: linear velocity', 0);
INSERT INTO DialogInfoAllowableValue VALUES (2000, 30, 1, 3, 'From SSVI: exponential velocity', 0);
INSERT INTO DialogInfoAllowableValue VALUES (2000, 30, 1, 4, 'From SSVI: steep exponential velocity', 0);
