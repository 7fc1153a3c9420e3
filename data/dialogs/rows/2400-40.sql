-- Chemically assisted sedimentation tank: process calibration, the chemicals dosed and their control (owner 2400, dialog 40).
-- DialogInfo: owner, dialog, Order, ControlType, Prompt, Chars, NumberOfAllowableValues,
--             DecimalPlaces, Validate, LowerLimit, UpperLimit.
INSERT INTO DialogInfo VALUES (2400, 40, 1, 'COMBOBOX', 'Coagulant', 30, 5, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (2400, 40, 2, 'COMBOBOX', 'Polyelectrolyte', 30, 2, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (2400, 40, 3, 'COMBOBOX', 'pH adjuster', 30, 8, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (2400, 40, 4, 'COMBOBOX', 'pH control', 30, 2, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (2400, 40, 5, 'COMBOBOX', 'Control method', 30, 2, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (2400, 40, 6, 'EDITBOX_REAL', 'pH tolerance', 10, 0, 2, -1, 0, 14);
INSERT INTO DialogInfo VALUES (2400, 40, 7, 'EDITBOX_REAL', 'Controller gain', 10, 0, 3, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (2400, 40, 8, 'EDITBOX_REAL', 'Integral time (h)', 10, 0, 3, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (2400, 40, 9, 'COMBOBOX', 'Desludging', 30, 3, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (2400, 40, 10, 'EDITBOX_REAL', 'Desludge frequency (per day)', 10, 0, 2, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (2400, 40, 11, 'EDITBOX_REAL', 'Desludge duration (h)', 10, 0, 2, -1, 0, 100000);

INSERT INTO DialogInfoAllowableValue VALUES (2400, 40, 1, 1, 'Aluminium sulphate (as Al)', 0);
INSERT INTO DialogInfoAllowableValue VALUES (2400, 40, 1, 2, 'Ferric sulphate (as Fe)', 0);
INSERT INTO DialogInfoAllowableValue VALUES (2400, 40, 1, 3, 'Aluminium chloride (as Al)', 0);
INSERT INTO DialogInfoAllowableValue VALUES (2400, 40, 1, 4, 'Ferric chloride (as Fe)', 0);
INSERT INTO DialogInfoAllowableValue VALUES (2400, 40, 1, 5, 'Ferrous sulphate (as Fe)', 0);
INSERT INTO DialogInfoAllowableValue VALUES (2400, 40, 2, 1, 'Dosed', 0);
INSERT INTO DialogInfoAllowableValue VALUES (2400, 40, 2, 2, 'Not dosed', 0);
INSERT INTO DialogInfoAllowableValue VALUES (2400, 40, 3, 1, 'None', 0);
INSERT INTO DialogInfoAllowableValue VALUES (2400, 40, 3, 2, 'Lime', 0);
INSERT INTO DialogInfoAllowableValue VALUES (2400, 40, 3, 3, 'Carbon dioxide', 0);
INSERT INTO DialogInfoAllowableValue VALUES (2400, 40, 3, 4, 'Sodium hydroxide', 0);
INSERT INTO DialogInfoAllowableValue VALUES (2400, 40, 3, 5, 'Sodium bicarbonate', 0);
INSERT INTO DialogInfoAllowableValue VALUES (2400, 40, 3, 6, 'Sodium carbonate', 0);
INSERT INTO DialogInfoAllowableValue VALUES (2400, 40, 3, 7, 'Hydrochloric acid', 0);
INSERT INTO DialogInfoAllowableValue VALUES (2400, 40, 3, 8, 'Sulphuric acid', 0);
INSERT INTO DialogInfoAllowableValue VALUES (2400, 40, 4, 1, 'Controlled to target pH', 0);
INSERT INTO DialogInfoAllowableValue VALUES (2400, 40, 4, 2, 'Fixed dose', 0);
INSERT INTO DialogInfoAllowableValue VALUES (2400, 40, 5, 1, 'Ideal dosing', 0);
INSERT INTO DialogInfoAllowableValue VALUES (2400, 40, 5, 2, 'PI controller', 0);
INSERT INTO DialogInfoAllowableValue VALUES (2400, 40, 9, 1, 'Continuous', 0);
INSERT INTO DialogInfoAllowableValue VALUES (2400, 40, 9, 2, 'On blanket level', 0);
INSERT INTO DialogInfoAllowableValue VALUES (2400, 40, 9, 3, 'Timed', 0);
