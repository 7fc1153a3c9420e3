-- Trickling filter: process calibration (owner 300, dialog 40): the medium, then the film's
-- constants in the order of the process-calibration parameters 1 to 19.
-- DialogInfo: owner, dialog, Order, ControlType, Prompt, Chars, NumberOfAllowableValues,
--             DecimalPlaces, Validate, LowerLimit, UpperLimit.
INSERT INTO DialogInfo VALUES (300, 40, 1, 'EDITBOX_REAL', 'Media dimension (m)', 10, 0, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (300, 40, 2, 'EDITBOX_INTEGER', 'Superficial specific surface area (1/m)', 10, 0, 0, 0, 0, 0);
INSERT INTO DialogInfo VALUES (300, 40, 3, 'EDITBOX_INTEGER', 'Effective specific surface area (1/m)', 10, 0, 0, 0, 0, 0);
INSERT INTO DialogInfo VALUES (300, 40, 4, 'EDITBOX_REAL', 'Liquid depth in each stage (m)', 10, 0, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (300, 40, 5, 'EDITBOX_REAL', 'Biofilm density (g/m³)', 10, 0, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (300, 40, 6, 'EDITBOX_REAL', 'Film voidage', 10, 0, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (300, 40, 7, 'EDITBOX_REAL', 'Mass transfer enhancement factor', 10, 0, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (300, 40, 8, 'EDITBOX_REAL', 'Diffusivity, organic substrate (m²/h)', 10, 0, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (300, 40, 9, 'EDITBOX_REAL', 'Diffusivity, ammonia (m²/h)', 10, 0, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (300, 40, 10, 'EDITBOX_REAL', 'Diffusivity, nitrate (m²/h)', 10, 0, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (300, 40, 11, 'EDITBOX_REAL', 'Diffusivity, oxygen (m²/h)', 10, 0, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (300, 40, 12, 'EDITBOX_REAL', 'Diffusivity, phosphate (m²/h)', 10, 0, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (300, 40, 13, 'EDITBOX_REAL', 'Diffusivity, soluble organic N (m²/h)', 10, 0, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (300, 40, 14, 'EDITBOX_REAL', 'Diffusivity factor, organic substrate', 10, 0, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (300, 40, 15, 'EDITBOX_REAL', 'Diffusivity factor, ammonia', 10, 0, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (300, 40, 16, 'EDITBOX_REAL', 'Diffusivity factor, nitrate', 10, 0, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (300, 40, 17, 'EDITBOX_REAL', 'Diffusivity factor, oxygen', 10, 0, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (300, 40, 18, 'EDITBOX_REAL', 'Diffusivity factor, phosphate', 10, 0, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (300, 40, 19, 'EDITBOX_REAL', 'Diffusivity factor, soluble organic N', 10, 0, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (300, 40, 20, 'EDITBOX_REAL', 'Oxygen saturation factor', 10, 0, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (300, 40, 21, 'EDITBOX_REAL', 'Sloughing coefficient KD1', 10, 0, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (300, 40, 22, 'EDITBOX_REAL', 'Sloughing coefficient KD2', 10, 0, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (300, 40, 23, 'EDITBOX_REAL', 'Attachment coefficient', 10, 0, -1, 0, 0, 0);
