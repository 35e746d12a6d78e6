#!/usr/bin/env node
// Converts a mesh stored as a JavaScript module ({positions: [[x,y,z],...],
// cells: [[a,b,c],...]}, 0-based) into an ASCII OFF file. Numbers are written
// with JavaScript's shortest round-trip form, so no precision is lost.
'use strict';
const fs = require('fs');
const path = require('path');

function fail(message) {
  process.stderr.write(`mox-js-mesh-to-off: ${message}\n`);
  process.exit(1);
}

if (process.argv.length !== 4) fail('usage: mox-js-mesh-to-off.js <module.js> <out.off>');
const [src, dst] = process.argv.slice(2);

let mesh;
try {
  mesh = require(path.resolve(src));
} catch (e) {
  fail(`${src}: cannot load module: ${e.message}`);
}
const positions = mesh && mesh.positions;
const cells = mesh && mesh.cells;
if (!Array.isArray(positions) || !Array.isArray(cells)) fail(`${src}: no positions/cells arrays`);

const lines = [`OFF`, `${positions.length} ${cells.length} 0`];
positions.forEach((p, i) => {
  if (!p || p.length !== 3 || !p.every(Number.isFinite)) fail(`${src}: bad position ${i}`);
  lines.push(`${p[0]} ${p[1]} ${p[2]}`);
});
cells.forEach((c, i) => {
  if (!c || c.length < 3 || !Array.from(c).every((v) => Number.isInteger(v) && v >= 0 && v < positions.length)) {
    fail(`${src}: bad cell ${i}`);
  }
  lines.push(`${c.length} ${Array.from(c).join(' ')}`);
});

// Written beside the target and renamed, so an interrupted run leaves no half file.
const tmp = `${dst}.tmp${process.pid}`;
fs.writeFileSync(tmp, lines.join('\n') + '\n');
fs.renameSync(tmp, dst);
