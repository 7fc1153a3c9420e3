-- Chemical phosphorus removal tank, equilibrium model: the metal dosed (owner 2302, dialog 30).
-- DialogInfo: owner, dialog, Order, ControlType, Prompt, Chars, NumberOfAllowableValues,
--             DecimalPlaces, Validate, LowerLimit, UpperLimit.
INSERT INTO DialogInfo VALUES (2302, 30, 1, 'COMBOBOX', 'Metal', 30, 2, -1, 0, 0, 0);

INSERT INTO DialogInfoAllowableValue VALUES (2302, 30, 1, 1, 'Fe (III)', 0);
INSERT INTO DialogInfoAllowableValue VALUES (2302, 30, 1, 2, 'Al (III)', 0);
