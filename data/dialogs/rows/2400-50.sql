-- Chemically assisted sedimentation tank: connections (owner 2400, dialog 50).
-- DialogInfo: owner, dialog, Order, ControlType, Prompt, Chars, NumberOfAllowableValues,
--             DecimalPlaces, Validate, LowerLimit, UpperLimit.
INSERT INTO DialogInfo VALUES (2400, 50, 1, 'COMBOBOX_LINK', 'Feed', 30, 0, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (2400, 50, 2, 'COMBOBOX_LINK', 'Clarified effluent', 30, 0, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (2400, 50, 3, 'COMBOBOX_LINK', 'Sludge', 30, 0, -1, 0, 0, 0);
