-- Chemical phosphorus removal tank, kinetic model: sewage calibration (owner 2301, dialog 30).
-- DialogInfo: owner, dialog, Order, ControlType, Prompt, Chars, NumberOfAllowableValues,
--             DecimalPlaces, Validate, LowerLimit, UpperLimit.
INSERT INTO DialogInfo VALUES (2301, 30, 1, 'EDITBOX_REAL', 'Precipitation rate', 10, 0, 4, 0, -1000, 1000);
INSERT INTO DialogInfo VALUES (2301, 30, 2, 'EDITBOX_REAL', 'Temperature coeff. react.', 10, 0, 4, 0, -1000, 1000);
INSERT INTO DialogInfo VALUES (2301, 30, 3, 'EDITBOX_REAL', 'Dissolution rate', 10, 0, 4, 0, -1000, 1000);
INSERT INTO DialogInfo VALUES (2301, 30, 4, 'EDITBOX_REAL', 'Temperature coeff. dissol.', 10, 0, 4, 0, -1000, 1000);
INSERT INTO DialogInfo VALUES (2301, 30, 5, 'EDITBOX_REAL', 'mg precipitate/mg P', 10, 0, 4, 0, -1000, 1000);
INSERT INTO DialogInfo VALUES (2301, 30, 6, 'EDITBOX_REAL', 'mg redissolved/mg P', 10, 0, 4, 0, -1000, 1000);
INSERT INTO DialogInfo VALUES (2301, 30, 7, 'EDITBOX_REAL', 'Alkalinity change: precipitation', 10, 0, 4, 0, -1000, 1000);
INSERT INTO DialogInfo VALUES (2301, 30, 8, 'EDITBOX_REAL', 'Alkalinity change: dissolution', 10, 0, 4, 0, -1000, 1000);
