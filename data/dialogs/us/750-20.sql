-- FST sedimentation tank initial states in US units: the temperature in degrees Fahrenheit.
UPDATE DialogInfo SET Prompt = 'Temperature (°F)', LowerLimit = -58
    WHERE DialogInfoID = 750 AND DialogInfoMenu = 20 AND "Order" = 1;
