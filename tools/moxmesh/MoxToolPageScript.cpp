/*
 * Holds the style sheet and the module script that turn the data in a page into an interactive 3D
 * view. The script decodes the embedded three.js text into blob addresses and imports it, then
 * reads MOX_PAGE, whose mesh records name the elements holding their base64 arrays. Each mesh
 * becomes a group in one shared scene and adds its switches to one shared list as it is built.
 * Placing comes before framing, because the camera is fitted to the placed boxes; toggles from the
 * address come after building, when the list is complete. Drawing happens on demand, with no
 * animation loop.
 */
#include "MoxToolPageScript.h"

// The ids here must match the page's markup, and the script looks up view and mox-errors as well.
// The min-width of 0 lets the view shrink below the width of its canvas; without it the canvas,
// sized in pixels by resize(), would hold the view open when the window narrows. The canvas is a
// block so that no text baseline gap appears under it, and the swatch is an inline-block because a
// plain span ignores width and height. The error box keeps line breaks, since report() ends each
// message with one.
const char* const kMoxToolPageStyle = R"CSS(
body { margin: 0; font: 13px sans-serif; color: #222; background: #f4f4f4; }
#main { display: flex; height: 100vh; }
#side { width: 320px; overflow: auto; padding: 8px 12px; box-sizing: border-box; background: #fff; }
#view { flex: 1; position: relative; min-width: 0; }
#view canvas { display: block; }
h1 { font-size: 16px; margin: 4px 0 8px; word-break: break-all; }
h2 { font-size: 13px; margin: 12px 0 4px; }
label { display: block; margin: 2px 0; }
.swatch { display: inline-block; width: 10px; height: 10px; margin-right: 4px; }
table { border-collapse: collapse; font-size: 12px; }
td { border-top: 1px solid #eee; padding: 1px 4px; vertical-align: top; word-break: break-word; }
#mox-errors { color: #b00; white-space: pre-wrap; }
#pictures { display: flex; flex-wrap: wrap; gap: 12px; padding: 12px; }
figure { margin: 0; background: #fff; padding: 6px; }
figure img { width: 320px; display: block; }
)CSS";

// Must run as a module, since it awaits imports at top level, after MOX_PAGE and its data elements
// exist. The error listeners come first so that a failed import is reported; console.error is
// bound before being replaced, else the replacement would call itself. Checking a grouped switch
// unchecks the others and sends them a change event; being unchecked, they pass nothing on, so the
// chain ends. Meshes are placed along x: a first box from 0 to 10 gives a gap of 1.5, so a mesh
// starting at -2 moves by 13.5. Framing takes two meshes, as later ones share the second's place.
const char* const kMoxToolPageScript = R"JS(
const errors = document.getElementById('mox-errors');
const report = (text) => { errors.textContent += text + '\n'; };
window.addEventListener('error', (e) => report('error: ' + e.message));
window.addEventListener('unhandledrejection', (e) => report('error: ' + e.reason));
// The browser's log tells console errors from other messages by this mark.
const consoleError = console.error.bind(console);
console.error = (...args) => { report('console error: ' + args.join(' ')); consoleError('mox-console-error:', ...args); };

function bytes(id) {
  const text = atob(document.getElementById(id).textContent.trim());
  const out = new Uint8Array(text.length);
  for (let i = 0; i < text.length; ++i) out[i] = text.charCodeAt(i);
  return out;
}
const source = (id) => new TextDecoder().decode(bytes(id));
const moduleUrl = (text) => URL.createObjectURL(new Blob([text], { type: 'text/javascript' }));
// three's two modules and its controls name each other by relative path:
// each is given the address of the one it imports.
const coreUrl = moduleUrl(source('three-core'));
const threeUrl = moduleUrl(source('three-module').split("'./three.core.js'").join(JSON.stringify(coreUrl)));
const controlsUrl = moduleUrl(source('three-controls').split("'three'").join(JSON.stringify(threeUrl)));
const THREE = await import(threeUrl);
const { OrbitControls } = await import(controlsUrl);

const floats = (id) => new Float32Array(bytes(id).buffer);
const ints = (id) => new Uint32Array(bytes(id).buffer);

const view = document.getElementById('view');
const renderer = new THREE.WebGLRenderer({ antialias: true, preserveDrawingBuffer: true });
renderer.setPixelRatio(window.devicePixelRatio);
renderer.setClearColor(0xffffff);
view.appendChild(renderer.domElement);
const scene = new THREE.Scene();
const camera = new THREE.PerspectiveCamera(35, 1, 1e-3, 1e3);
scene.add(new THREE.AmbientLight(0xffffff, 0.35));
const headlight = new THREE.DirectionalLight(0xffffff, 2.2);
camera.add(headlight);
scene.add(camera);
const controls = new OrbitControls(camera, renderer.domElement);

const switches = [];
// Switches of one group exclude each other: the results beside the input
// share one place.
function addSwitch(label, colour, on, apply, group) {
  const row = document.createElement('label');
  const box = document.createElement('input');
  box.type = 'checkbox';
  box.checked = on;
  box.id = 'layer-' + switches.length;
  box.dataset.group = group || '';
  box.addEventListener('change', () => {
    if (group && box.checked) {
      for (const other of switches) {
        if (other !== box && other.dataset.group === group && other.checked) {
          other.checked = false;
          other.dispatchEvent(new Event('change'));
        }
      }
    }
    apply(box.checked);
    draw();
  });
  row.appendChild(box);
  if (colour) {
    const swatch = document.createElement('span');
    swatch.className = 'swatch';
    swatch.style.background = colour;
    row.appendChild(swatch);
  }
  row.appendChild(document.createTextNode(' ' + label));
  document.getElementById('layers').appendChild(row);
  apply(on);
  switches.push(box);
}

function buildMesh(data, index) {
  const group = new THREE.Group();
  const geometry = new THREE.BufferGeometry();
  geometry.setAttribute('position', new THREE.BufferAttribute(floats(data.positions), 3));
  geometry.setIndex(new THREE.BufferAttribute(ints(data.indices), 1));
  geometry.computeVertexNormals();
  geometry.computeBoundingBox();
  const material = new THREE.MeshLambertMaterial({ color: 0xc8c8cd, side: THREE.DoubleSide,
    polygonOffset: true, polygonOffsetFactor: 1, polygonOffsetUnits: 1 });
  group.add(new THREE.Mesh(geometry, material));
  scene.add(group);
  addSwitch(data.name, null, data.shown, (on) => { group.visible = on; }, index > 0 ? 'beside' : null);
  if (data.colours) {
    const rgb = bytes(data.colours);
    geometry.setAttribute('color', new THREE.BufferAttribute(new Uint8Array(rgb.buffer), 3, true));
    addSwitch('colours: ' + data.colourName, null, true, (on) => {
      material.vertexColors = on;
      material.color.set(on ? 0xffffff : 0xc8c8cd);
      material.needsUpdate = true;
    });
  }
  for (const lines of data.lines) {
    const g = new THREE.BufferGeometry();
    g.setAttribute('position', new THREE.BufferAttribute(floats(lines.positions), 3));
    const object = new THREE.LineSegments(g, new THREE.LineBasicMaterial({ color: lines.colour }));
    group.add(object);
    addSwitch(lines.name, lines.colour, true, (on) => { object.visible = on; });
  }
  for (const flagged of data.triangles) {
    const g = new THREE.BufferGeometry();
    g.setAttribute('position', geometry.getAttribute('position'));
    g.setIndex(new THREE.BufferAttribute(ints(flagged.indices), 1));
    const object = new THREE.Mesh(g, new THREE.MeshBasicMaterial({ color: 0xe600c8, side: THREE.DoubleSide }));
    group.add(object);
    addSwitch(flagged.name + ' (' + flagged.count + ' triangles)', '#e600c8', true, (on) => { object.visible = on; });
  }
  return { group, box: geometry.boundingBox };
}

function placeBeside(meshes) {
  if (meshes.length < 2) return;
  const first = meshes[0].box;
  const gap = 0.15 * (first.max.x - first.min.x);
  for (const m of meshes.slice(1)) m.group.position.x = first.max.x + gap - m.box.min.x;
}

function frame(meshes) {
  const box = new THREE.Box3();
  for (const m of meshes.slice(0, 2)) box.union(m.box.clone().translate(m.group.position));
  const centre = box.getCenter(new THREE.Vector3());
  const radius = Math.max(box.getSize(new THREE.Vector3()).length() / 2, 1e-9);
  const distance = 0.8 * radius / Math.sin(THREE.MathUtils.degToRad(camera.fov / 2));
  camera.near = distance / 100;
  camera.far = distance * 100;
  camera.position.copy(centre).add(new THREE.Vector3(1, 1, 1).normalize().multiplyScalar(distance));
  controls.target.copy(centre);
  controls.update();
}

function showInfo(info) {
  const table = document.getElementById('info');
  for (const [key, value] of Object.entries(info)) {
    const row = table.insertRow();
    row.insertCell().textContent = key;
    row.insertCell().textContent = typeof value === 'object' ? JSON.stringify(value) : String(value);
  }
}

function resize() {
  const width = Math.max(1, view.clientWidth), height = Math.max(1, view.clientHeight);
  renderer.setSize(width, height);
  camera.aspect = width / height;
  camera.updateProjectionMatrix();
}

function draw() { renderer.render(scene, camera); }

const meshes = MOX_PAGE.meshes.map(buildMesh);
placeBeside(meshes);
showInfo(MOX_PAGE.info);
resize();
frame(meshes);
const toggle = /toggle=([0-9,]+)/.exec(location.hash);
if (toggle) for (const k of toggle[1].split(',')) {
  const box = switches[Number(k)];
  if (box) { box.checked = !box.checked; box.dispatchEvent(new Event('change')); }
}
controls.addEventListener('change', draw);
window.addEventListener('resize', () => { resize(); draw(); });
draw();
document.body.dataset.moxStatus = 'ready';
console.log('mox-status: ready');
)JS";
