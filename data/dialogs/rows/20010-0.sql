-- Solver settings (owner 20010, dialog 0). Value n + 1 of the method list is
-- integrator method n; value n + 1 of the recycle list is recycle option n.
-- Without recycle calculation its tolerance and iteration limit mean nothing,
-- so choosing "None" greys them and "Iterate" brings them back.
-- DialogInfo: owner, dialog, Order, ControlType, Prompt, Chars, NumberOfAllowableValues,
--             DecimalPlaces, Validate, LowerLimit, UpperLimit.
INSERT INTO DialogInfo VALUES (20010, 0, 1, 'COMBOBOX', 'Integration method', 30, 36, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (20010, 0, 2, 'EDITBOX_REAL', 'Relative tolerance', 10, 0, -1, -1, 1E-12, 1);
INSERT INTO DialogInfo VALUES (20010, 0, 3, 'EDITBOX_REAL', 'Absolute tolerance', 10, 0, -1, -1, 0, 1000);
INSERT INTO DialogInfo VALUES (20010, 0, 4, 'EDITBOX_REAL', 'Maximum step length (h)', 10, 0, -1, -1, 0, 24);
INSERT INTO DialogInfo VALUES (20010, 0, 5, 'EDITBOX_REAL', 'Minimum step length (h)', 10, 0, -1, -1, 0, 1);
INSERT INTO DialogInfo VALUES (20010, 0, 6, 'COMBOBOX', 'Recycle calculation', 20, 2, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (20010, 0, 7, 'EDITBOX_REAL', 'Convergence tolerance', 10, 0, -1, -1, 0, 1);
INSERT INTO DialogInfo VALUES (20010, 0, 8, 'EDITBOX_INTEGER', 'Number of iterations', 6, 0, 0, -1, 1, 1000);

-- DialogInfoAllowableValue: owner, dialog, item Order, AllowableValueID, Value, Action.
INSERT INTO DialogInfoAllowableValue VALUES (20010, 0, 1, 1, 'Runge-Kutta 2(3)', 0);
INSERT INTO DialogInfoAllowableValue VALUES (20010, 0, 1, 2, 'Butcher Runge-Kutta', 0);
INSERT INTO DialogInfoAllowableValue VALUES (20010, 0, 1, 3, 'Runge-Kutta-Fehlberg 4(5)', 0);
INSERT INTO DialogInfoAllowableValue VALUES (20010, 0, 1, 4, 'Runge-Kutta-Gill', 0);
INSERT INTO DialogInfoAllowableValue VALUES (20010, 0, 1, 5, 'Adams, variable order', 0);
INSERT INTO DialogInfoAllowableValue VALUES (20010, 0, 1, 6, 'Runge-Kutta-Gill, fixed step', 0);
INSERT INTO DialogInfoAllowableValue VALUES (20010, 0, 1, 7, 'Cash-Karp Runge-Kutta', 0);
INSERT INTO DialogInfoAllowableValue VALUES (20010, 0, 1, 8, 'Runge-Kutta-Chebyshev', 0);
INSERT INTO DialogInfoAllowableValue VALUES (20010, 0, 1, 9, 'Extended backward differentiation', 0);
INSERT INTO DialogInfoAllowableValue VALUES (20010, 0, 1, 10, 'Backward differentiation, full Jacobian', 0);
INSERT INTO DialogInfoAllowableValue VALUES (20010, 0, 1, 11, 'Backward differentiation, banded Jacobian', 0);
INSERT INTO DialogInfoAllowableValue VALUES (20010, 0, 1, 12, 'Backward differentiation, functional iteration', 0);
INSERT INTO DialogInfoAllowableValue VALUES (20010, 0, 1, 13, 'Preconditioned BDF, functional iteration', 0);
INSERT INTO DialogInfoAllowableValue VALUES (20010, 0, 1, 14, 'Preconditioned BDF, Krylov iteration', 0);
INSERT INTO DialogInfoAllowableValue VALUES (20010, 0, 1, 15, 'Step doubling', 0);
INSERT INTO DialogInfoAllowableValue VALUES (20010, 0, 1, 16, 'Orthogonal Runge-Kutta-Chebyshev, order 2', 0);
INSERT INTO DialogInfoAllowableValue VALUES (20010, 0, 1, 17, 'Orthogonal Runge-Kutta-Chebyshev, order 4', 0);
INSERT INTO DialogInfoAllowableValue VALUES (20010, 0, 1, 18, 'Kutta-Merson', 0);
INSERT INTO DialogInfoAllowableValue VALUES (20010, 0, 1, 19, 'Runge-Kutta-Chebyshev (1996)', 0);
INSERT INTO DialogInfoAllowableValue VALUES (20010, 0, 1, 20, 'Stabilised explicit Runge-Kutta', 0);
INSERT INTO DialogInfoAllowableValue VALUES (20010, 0, 1, 21, 'Radau IIA, variable order', 0);
INSERT INTO DialogInfoAllowableValue VALUES (20010, 0, 1, 22, 'Radau IIA, order 5', 0);
INSERT INTO DialogInfoAllowableValue VALUES (20010, 0, 1, 23, 'Implicit-explicit Runge-Kutta-Chebyshev', 0);
INSERT INTO DialogInfoAllowableValue VALUES (20010, 0, 1, 24, 'Fehlberg 4(5)', 0);
INSERT INTO DialogInfoAllowableValue VALUES (20010, 0, 1, 25, 'Fehlberg 4(5), global error estimate', 0);
INSERT INTO DialogInfoAllowableValue VALUES (20010, 0, 1, 26, 'Stabilised explicit Runge-Kutta, order 3', 0);
INSERT INTO DialogInfoAllowableValue VALUES (20010, 0, 1, 27, 'Rosenbrock, Krylov solves', 0);
INSERT INTO DialogInfoAllowableValue VALUES (20010, 0, 1, 28, 'Singly diagonally implicit Runge-Kutta', 0);
INSERT INTO DialogInfoAllowableValue VALUES (20010, 0, 1, 29, 'Explicit two-step Runge-Kutta', 0);
INSERT INTO DialogInfoAllowableValue VALUES (20010, 0, 1, 30, 'Stabilised Runge-Kutta, order 3', 0);
INSERT INTO DialogInfoAllowableValue VALUES (20010, 0, 1, 31, 'Cyclic composite multistep', 0);
INSERT INTO DialogInfoAllowableValue VALUES (20010, 0, 1, 32, 'Stiff multistep', 0);
INSERT INTO DialogInfoAllowableValue VALUES (20010, 0, 1, 33, 'Linearly implicit mid-point extrapolation', 0);
INSERT INTO DialogInfoAllowableValue VALUES (20010, 0, 1, 34, 'Linearly implicit Euler extrapolation', 0);
INSERT INTO DialogInfoAllowableValue VALUES (20010, 0, 1, 35, 'Dormand-Prince 5(4)', 0);
INSERT INTO DialogInfoAllowableValue VALUES (20010, 0, 1, 36, 'Dormand-Prince 8(5,3)', 0);
INSERT INTO DialogInfoAllowableValue VALUES (20010, 0, 6, 1, 'None', -1);
INSERT INTO DialogInfoAllowableValue VALUES (20010, 0, 6, 2, 'Iterate', -1);

-- DialogInfoEnableControl: owner, dialog, item Order, AllowableValueID, Enable, target Order.
INSERT INTO DialogInfoEnableControl VALUES (20010, 0, 6, 1, 0, 7);
INSERT INTO DialogInfoEnableControl VALUES (20010, 0, 6, 1, 0, 8);
INSERT INTO DialogInfoEnableControl VALUES (20010, 0, 6, 2, -1, 7);
INSERT INTO DialogInfoEnableControl VALUES (20010, 0, 6, 2, -1, 8);
