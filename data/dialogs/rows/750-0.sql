-- FST sedimentation tank: name, shape, plates, geometry and wastage control (owner 750, dialog 0).
-- Item 22 names the aeration tank: an activated-sludge tank by its ID, an oxidation
-- ditch by minus its ID.
-- DialogInfo: owner, dialog, Order, ControlType, Prompt, Chars, NumberOfAllowableValues,
--             DecimalPlaces, Validate, LowerLimit, UpperLimit.
INSERT INTO DialogInfo VALUES (750, 0, 1, 'EDITBOX_STANDARD', 'Name', 30, 0, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (750, 0, 2, 'COMBOBOX', 'Model', 30, 1, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (750, 0, 3, 'COMBOBOX', 'Shape', 30, 3, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (750, 0, 4, 'EDITBOX_INTEGER', 'Number of layers', 10, 0, 0, -1, 1, 10);
INSERT INTO DialogInfo VALUES (750, 0, 5, 'EDITBOX_REAL', 'Surface area (m²)', 10, 0, -1, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (750, 0, 6, 'EDITBOX_REAL', 'Depth (m)', 10, 0, -1, -1, 0, 100);
INSERT INTO DialogInfo VALUES (750, 0, 7, 'COMBOBOX', 'Lamella plates', 10, 2, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (750, 0, 8, 'EDITBOX_REAL', 'Plate angle (degrees)', 10, 0, -1, -1, 0, 90);
INSERT INTO DialogInfo VALUES (750, 0, 9, 'EDITBOX_REAL', 'Plate spacing', 10, 0, 3, -1, 0, 10);
INSERT INTO DialogInfo VALUES (750, 0, 10, 'EDITBOX_REAL', 'Plate fraction', 10, 0, -1, -1, 0, 1);
INSERT INTO DialogInfo VALUES (750, 0, 11, 'EDITBOX_REAL', 'Plate area', 10, 0, -1, -1, 0, 1000);
INSERT INTO DialogInfo VALUES (750, 0, 12, 'EDITBOX_INTEGER', 'Layers with plates (from the top)', 10, 0, 0, -1, 0, 10);
INSERT INTO DialogInfo VALUES (750, 0, 13, 'EDITBOX_REAL', 'Side-water depth (m)', 10, 0, -1, -1, 0, 100);
INSERT INTO DialogInfo VALUES (750, 0, 14, 'EDITBOX_REAL', 'Cylinder height (m)', 10, 0, -1, -1, 0, 100);
INSERT INTO DialogInfo VALUES (750, 0, 15, 'EDITBOX_REAL', 'Outer diameter (m)', 10, 0, -1, -1, 0, 1000);
INSERT INTO DialogInfo VALUES (750, 0, 16, 'EDITBOX_REAL', 'Inner diameter (m)', 10, 0, -1, -1, 0, 1000);
INSERT INTO DialogInfo VALUES (750, 0, 17, 'EDITBOX_REAL', 'Outer diameter at the base (m)', 10, 0, -1, -1, 0, 1000);
INSERT INTO DialogInfo VALUES (750, 0, 18, 'EDITBOX_REAL', 'Inner diameter at the base (m)', 10, 0, -1, -1, 0, 1000);
INSERT INTO DialogInfo VALUES (750, 0, 19, 'EDITBOX_REAL', 'Feed depth (m)', 10, 0, -1, -1, 0, 100);
INSERT INTO DialogInfo VALUES (750, 0, 20, 'COMBOBOX', 'Return sludge given as', 20, 2, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (750, 0, 21, 'COMBOBOX', 'Wastage control', 30, 5, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (750, 0, 22, 'EDITBOX_INTEGER', 'Aeration tank (minus the ID of a ditch)', 10, 0, 0, -1, -32767, 32767);
INSERT INTO DialogInfo VALUES (750, 0, 23, 'EDITBOX_INTEGER', 'Aeration tank stage', 10, 0, 0, -1, 1, 10);

-- DialogInfoAllowableValue: owner, dialog, item Order, AllowableValueID, Value, Action.
INSERT INTO DialogInfoAllowableValue VALUES (750, 0, 2, 1, 'Industrial #1', 0);
INSERT INTO DialogInfoAllowableValue VALUES (750, 0, 3, 1, 'Sloped', 0);
INSERT INTO DialogInfoAllowableValue VALUES (750, 0, 3, 2, 'Conical', 0);
INSERT INTO DialogInfoAllowableValue VALUES (750, 0, 3, 3, 'Wedge', 0);
INSERT INTO DialogInfoAllowableValue VALUES (750, 0, 7, 1, 'No', 0);
INSERT INTO DialogInfoAllowableValue VALUES (750, 0, 7, 2, 'Yes', 0);
INSERT INTO DialogInfoAllowableValue VALUES (750, 0, 20, 1, 'Flow', 0);
INSERT INTO DialogInfoAllowableValue VALUES (750, 0, 20, 2, 'Ratio to the feed', 0);
INSERT INTO DialogInfoAllowableValue VALUES (750, 0, 21, 1, 'None', 0);
INSERT INTO DialogInfoAllowableValue VALUES (750, 0, 21, 2, 'Timed pump', 0);
INSERT INTO DialogInfoAllowableValue VALUES (750, 0, 21, 3, 'MLSS, proportional', 0);
INSERT INTO DialogInfoAllowableValue VALUES (750, 0, 21, 4, 'MLSS, proportional and integral', 0);
INSERT INTO DialogInfoAllowableValue VALUES (750, 0, 21, 5, 'MLSS, sludge age', 0);
