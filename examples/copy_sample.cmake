# A fresh copy of the sample works (the database and the influent profile it
# names) in FOLDER, with nothing of an earlier run beside it.
file(REMOVE_RECURSE ${FOLDER})
file(MAKE_DIRECTORY ${FOLDER})
file(COPY ${SAMPLES}/SAMPLE.MDB ${SAMPLES}/bsm1_dry_weather.inf DESTINATION ${FOLDER})
