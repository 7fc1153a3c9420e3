-- Run definition (owner 20000, dialog 0): the times, steps, temperature and BOD
-- factors of a run. Items 6 to 8 get their prompts from the run code, which
-- follows the COD basis, the language and the unit system.
-- DialogInfo: owner, dialog, Order, ControlType, Prompt, Chars, NumberOfAllowableValues,
--             DecimalPlaces, Validate, LowerLimit, UpperLimit (dates as day serials: 2 is
--             1 January 1900, 73050 is 31 December 2099).
INSERT INTO DialogInfo VALUES (20000, 0, 1, 'EDITBOX_STANDARD', 'Run name', 20, 0, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (20000, 0, 2, 'EDITBOX_DATE', 'Start date and time', 14, 0, -1, -1, 2, 73050);
INSERT INTO DialogInfo VALUES (20000, 0, 3, 'EDITBOX_DATE', 'End date and time', 14, 0, -1, -1, 2, 73050);
INSERT INTO DialogInfo VALUES (20000, 0, 4, 'EDITBOX_REAL', 'Input time step (h)', 8, 0, 4, -1, 0.0001, 24);
INSERT INTO DialogInfo VALUES (20000, 0, 5, 'EDITBOX_REAL', 'Output time step (h)', 8, 0, 3, -1, 0.001, 8760);
INSERT INTO DialogInfo VALUES (20000, 0, 6, 'EDITBOX_REAL', 'Average sewage temperature (°C)', 8, 0, 1, -1, 0, 40);
INSERT INTO DialogInfo VALUES (20000, 0, 7, 'EDITBOX_REAL', 'BOD removed per unit non-biomass VS removed', 8, 0, 2, -1, 0, 5);
INSERT INTO DialogInfo VALUES (20000, 0, 8, 'EDITBOX_REAL', 'BOD removed per unit biomass removed', 8, 0, 2, -1, 0, 5);
