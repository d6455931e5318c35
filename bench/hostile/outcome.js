// SPDX-License-Identifier: MIT
// Where a driven run of bench/hostile/run.sh ended, from the driver's answers and the exit status:
// the scene, whether the awaited text (the home page's or an error's) showed, or a crash.
//   node outcome.js DRIVER_OUTPUT AWAITED_TEXT EXIT_STATUS
'use strict';
const fs = require('fs');

const [file, awaited, status] = process.argv.slice(2);
const answers = fs.readFileSync(file, 'utf8').split('\n').filter(Boolean).map(line => {
  try { return JSON.parse(line); } catch { return {}; }
});
let ended;
if (answers.length < 5) ended = `crashed (exit ${status})`;
else {
  const shown = answers[2].ok ? `"${awaited}"` : `never "${awaited}"`;
  const alert = answers[3].alert ? `, alert "${answers[3].alert.message}"` : '';
  ended = `${answers[4].scene}: ${shown}${alert}`;
  if (status !== '0') ended += ` (exit ${status})`;
}
process.stdout.write(ended);
